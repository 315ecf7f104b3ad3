#include "game/play/camerafollow.h"

#include "engine/core/Scene.h"

namespace nj {

void camerafollow::update() {
    const SceneObject* player = scene() ? scene()->findWithTag("Player") : nullptr;
    if (!player) return;
    transform().setPosition(player->transform().position() + Vec3(0, 20, -70));
    transform().setRotation(Quat(1, 0, 0, 0));
}

void camerafollow::playOnce(const AudioClipRef& clip, float volumeAfter) {
    AudioSource* source = adsource.get();
    if (!source) return;
    if (clip) source->playOneShot(clip);
    // Set after the sound has started: it applies to whatever the source plays from now on.
    source->setPriority(255);
    source->setVolume(volumeAfter);
}

void camerafollow::playexploosion() { playOnce(EXPLOSION, 0.5f); }
void camerafollow::playclapping() { playOnce(clapping, 0.5f); }
void camerafollow::playnitro() { playOnce(nitro, 0.9f); }

void camerafollow::describe(TypeInfo<camerafollow>& t) {
    t.field("EXPLOSION", &camerafollow::EXPLOSION);
    t.field("clapping", &camerafollow::clapping);
    t.field("nitro", &camerafollow::nitro);
    t.field("adsource", &camerafollow::adsource);
    t.action("playexploosion", &camerafollow::playexploosion);
    t.action("playclapping", &camerafollow::playclapping);
    t.action("playnitro", &camerafollow::playnitro);
}

} // namespace nj
