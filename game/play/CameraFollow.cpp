/*
 * Holds this object at a fixed offset from the object tagged "Player" and, separately, plays
 * one-shot sounds through one shared audio source.
 */
#include "game/play/CameraFollow.h"

#include "engine/core/Scene.h"

namespace nj {

void CameraFollow::update() {
    // Looked up anew each frame, so no pointer to a removed player is kept; while there is none,
    // the object stays where it is.
    const SceneObject* player = scene() ? scene()->findWithTag("Player") : nullptr;
    if (!player) return;
    // The offset is not turned by the player's rotation: a player at (5, 0, 100) puts this object
    // at (5, 20, 30).
    transform().setPosition(player->transform().position() + Vec3(0, 20, -70));
    transform().setRotation(Quat(1, 0, 0, 0));
}

void CameraFollow::playOnce(const AudioClipRef& clip, float volumeAfter) {
    AudioSource* source = audioSource.get();
    if (!source) return;
    // An empty clip skips only the sound; the priority and volume below are still set.
    if (clip) source->playOneShot(clip);
    // Set after the sound has started: it applies to whatever the source plays from now on.
    source->setPriority(255);
    source->setVolume(volumeAfter);
}

void CameraFollow::playExplosion() { playOnce(explosion, 0.5f); }
void CameraFollow::playClapping() { playOnce(clapping, 0.5f); }
void CameraFollow::playNitro() { playOnce(nitro, 0.9f); }

void CameraFollow::describe(TypeInfo<CameraFollow>& t) {
    t.field("EXPLOSION", &CameraFollow::explosion);
    t.field("clapping", &CameraFollow::clapping);
    t.field("nitro", &CameraFollow::nitro);
    t.field("adsource", &CameraFollow::audioSource);
    t.action("playexploosion", &CameraFollow::playExplosion);
    t.action("playclapping", &CameraFollow::playClapping);
    t.action("playnitro", &CameraFollow::playNitro);
}

} // namespace nj
