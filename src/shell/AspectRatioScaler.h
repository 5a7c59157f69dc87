#pragma once
#include "platform/core/Component.h"
#include "shell/AspectRatio.h"

namespace ostrel {

/// Scales its object by a factor chosen for the screen's shape when it starts (the bottom buttons on
/// squarer screens). A 20:9 screen takes the 19.5:9 factor.
class AspectRatioScaler : public Component {
public:
    float RATIO_9_16 = 1;
    float RATIO_5_8 = 1;
    float RATIO_3_5 = 1;
    float RATIO_3_4 = 1;
    float RATIO_2_3 = 1;
    float RATIO_2_2 = 1;
    float RATIO_19x5_9 = 1;
    float RATIO_IPADPRO11 = 1;

    /// Editor fields named as the members.
    void Fields(FieldVisitor& v) override;
    void Start() override { Scale(); }

    /// Sets the local scale on all three axes to the factor of the current screen shape.
    void Scale();
    /// The factor for a shape.
    float FactorFor(AspectRatio ratio) const;
};

} // namespace ostrel
