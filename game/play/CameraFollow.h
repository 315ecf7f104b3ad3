// CameraFollow (registered as "camerafollow"): keeps its object (a camera) 20 m above and 70 m behind the player truck,
// looking along the world's +z, upright; each frame (update()), whatever the time scale. Also
// plays three one-shot sounds on request (animation events or controls).
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace nj {

class CameraFollow : public Component {
public:
    AudioClipRef explosion, clapping, nitro;
    Weak<AudioSource> audioSource; ///< the audioSource that plays them

    void update() override;
    void playExplosion();
    void playClapping();
    void playNitro();

    static void describe(TypeInfo<CameraFollow>& t);

private:
    void playOnce(const AudioClipRef& clip, float volumeAfter);
};

} // namespace nj
