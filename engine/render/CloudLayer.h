// CloudLayer: the sky's cloud noise (five octaves of value noise) drawn once into a texture that
// tiles, so the sky reads one filtered texel a pixel instead of summing the octaves on every
// pixel of open sky, every frame. Made by the renderer the first time it draws a sky with clouds.
#pragma once

namespace nj {

class CloudLayer {
public:
    static constexpr int size = 256;      ///< texels per side
    static constexpr float period = 8.0f; ///< units of the cloud plane one repeat of the texture covers

    CloudLayer();
    ~CloudLayer();
    CloudLayer(const CloudLayer&) = delete;
    CloudLayer& operator=(const CloudLayer&) = delete;

    /// Red and green hold the noise's high and low bytes (red + green / 255), filtered linearly.
    unsigned texture() const { return texture_; }

private:
    unsigned texture_ = 0;
};

} // namespace nj
