// camerafollow: keeps its object (a camera) 20 m above and 70 m behind the player truck,
// looking along the world's +z, upright; each frame (update()), whatever the time scale. Also
// plays three one-shot sounds on request (animation events or controls).
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace nj {

class camerafollow : public Component {
public:
    AudioClipRef EXPLOSION, clapping, nitro;
    Weak<AudioSource> adsource; ///< the source that plays them

    void update() override;
    void playexploosion();
    void playclapping();
    void playnitro();

    static void describe(TypeInfo<camerafollow>& t);

private:
    void playOnce(const AudioClipRef& clip, float volumeAfter);
};

} // namespace nj
