// RestReport: the physics demo's witness, on a truck's root. When the truck enters a trigger
// tagged "complete" it stops the run the way a won level does (engine killed, throttle closed,
// drag 3); once the truck, having driven, has stood still for `restSeconds`, it writes one log
// line: "truck came to rest at (x, y, z); N vertices dented", N counting the vertices of the
// truck's own mesh copies that no longer sit where the shared mesh has them.
// Callbacks: onTriggerEnter() for the finish; update() watches the speed.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace nj {

class RestReport : public Component {
public:
    float restSpeed = 0.1f; ///< m/s below which the truck counts as standing
    float restSeconds = 1;  ///< seconds it must stand before the line is written

    void onTriggerEnter(Collider& other) override;
    void update() override;
    /// Vertices of the truck's parts moved away from their shared meshes.
    int dentedVertices() const;
    bool reported() const { return reported_; }

    static void describe(TypeInfo<RestReport>& t) {
        t.field("restSpeed", &RestReport::restSpeed).above(0);
        t.field("restSeconds", &RestReport::restSeconds).atLeast(0);
    }

private:
    bool moved_ = false;
    bool reported_ = false;
    float still_ = 0;
};

} // namespace nj
