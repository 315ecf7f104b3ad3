// How the screen is held. The game sends 1 (landscape) or 2 (portrait) to the promotion server and
// puts the banner picture in the matching slot.
#pragma once

namespace nj {

enum class ScreenOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, FaceUp, FaceDown };

class OrientationSource {
public:
    virtual ~OrientationSource() = default;
    virtual ScreenOrientation orientation() const = 0;
};

/// Desktop: a window at least as wide as it is tall is landscape; the app reports its view size.
class ViewOrientation final : public OrientationSource {
public:
    ScreenOrientation orientation() const override {
        return width_ >= height_ ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait;
    }
    /// Main loop, on start and on every resize.
    void setViewSize(int width, int height) {
        width_ = width;
        height_ = height;
    }

private:
    int width_ = 1280;
    int height_ = 720;
};

/// Tests: any orientation, including the flat ones a phone reports.
class ScriptedOrientation final : public OrientationSource {
public:
    ScreenOrientation orientation() const override { return value_; }
    void set(ScreenOrientation o) { value_ = o; }

private:
    ScreenOrientation value_ = ScreenOrientation::LandscapeLeft;
};

} // namespace nj
