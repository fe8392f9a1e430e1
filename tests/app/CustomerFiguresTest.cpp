// The customers' figures as the front end poses them from their animators: standing, walking,
// reaching for a product and holding a payment out.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "app/CustomerFigures.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/Engine.h"
#include "platform/render/FigureRenderer.h"

namespace {

using eng::Vector3;

// A figure with a colour of its own for every kind of part, standing at the origin facing +z.
struct Figure {
    eng::Engine engine;
    eng::AnimatorController controller;
    eng::FigureRenderer* look = nullptr;
    eng::Animator* anim = nullptr;
    Figure() {
        controller.parameters = {{"Speed", eng::AnimatorParameterType::Float}, {"HandMoney", eng::AnimatorParameterType::Bool}};
        controller.states = {{"Idle", {}, 1.f, 1.f}, {"Pick Up Medium", {}, 1.f, 1.f}};
        eng::GameObject& go = engine.CreateGameObject("Customer");
        anim = &go.AddComponent<eng::Animator>();
        anim->runtimeAnimatorController = &controller;
        look = &go.AddComponent<eng::FigureRenderer>();
        // Parts are told apart by colour alone, so the skin and shoe colours must differ from each
        // other and from those of the other parts.
        look->skin = {1, 0, 0, 1};
        look->shoes = {0, 0, 1, 1};
        // Has to match a state name in the controller above, as the hold name below has to match
        // its bool parameter.
        look->reachState = "Pick Up Medium";
        look->holdBool = "HandMoney";
    }
    // Builds the draw list afresh for the given time and keeps the translation column of each
    // model matrix whose colour matches. The match is exact, so a colour changed on its way into
    // the list would leave the result empty.
    std::vector<Vector3> parts(const eng::Color& c, double time) {
        app::DrawList list;
        app::CustomerFigures::add(*look, time, list);
        std::vector<Vector3> at;
        for (const auto& d : list.items)
            if (d.color == glm::vec4(c.r, c.g, c.b, c.a)) at.emplace_back(d.model[3]);
        return at;
    }
    /// The right hand: the skin-coloured part farthest to the right.
    Vector3 rightHand(double time = 0) {
        auto skin = parts(look->skin, time);
        // Needs at least one skin-coloured part: with none, max_element returns the end, which
        // must not be dereferenced.
        return *std::max_element(skin.begin(), skin.end(), [](const Vector3& a, const Vector3& b) { return a.x < b.x; });
    }
};

TEST(CustomerFiguresTest, TheArmsHangWhileStandingReachForAProductAndHoldThePaymentOut) {
    Figure f;
    const Vector3 shoulder = f.look->RightShoulder();
    const float arm = eng::FigureRenderer::kArmLength * f.look->height;
    EXPECT_NEAR(f.rightHand().y, shoulder.y - arm, 0.01f) << "hanging";
    EXPECT_NEAR(f.rightHand().z, 0, 1e-4f);

    f.anim->Play("Pick Up Medium", 0.5f);
    EXPECT_GT(f.rightHand().y, shoulder.y) << "raised to the shelf";
    EXPECT_GT(f.rightHand().z, 0.5f * arm) << "and forward";
    // Leaves the reaching state first, so that the pose checked next comes from the bool alone.
    f.anim->Play("Idle");

    f.anim->SetBool("HandMoney", true);
    const Vector3 out = f.look->HandOut();
    const Vector3 hand = f.rightHand();
    EXPECT_NEAR(hand.x, out.x, 1e-4f);
    EXPECT_NEAR(hand.y, out.y, 1e-4f);
    EXPECT_NEAR(hand.z, out.z, 1e-4f) << "exactly where the cash or the card is held";
    EXPECT_GT(out.z, 0.4f) << "out in front of the body";
}

TEST(CustomerFiguresTest, TheLegsSwingOnlyWhileWalking) {
    Figure f;
    // The signed gap from one shoe to the other along z. Its sign only means something while the
    // shoes keep their order in the draw list.
    auto stride = [&](double t) {
        const auto shoes = f.parts(f.look->shoes, t);
        EXPECT_EQ(shoes.size(), 2u);
        return shoes[0].z - shoes[1].z;
    };
    // Several moments, because a swinging stride also passes through zero now and then.
    for (double t : {0.0, 0.13, 0.27}) EXPECT_NEAR(stride(t), 0, 1e-5) << "standing, t " << t;
    f.anim->SetFloat("Speed", 4);
    float widest = 0;
    bool bothWays[2] = {false, false};
    for (int i = 0; i < 12; ++i) {
        const float d = stride(i * 0.05);
        widest = std::max(widest, std::fabs(d));
        // Slot 0 notes the first shoe in front, slot 1 the second; a gap of exactly zero counts
        // for slot 1.
        bothWays[d > 0 ? 0 : 1] = true;
    }
    EXPECT_GT(widest, 0.3f) << "a stride apart";
    EXPECT_TRUE(bothWays[0] && bothWays[1]) << "each foot in front in turn";
}

TEST(CustomerFiguresTest, TheFigureStandsWhereItsObjectIsAndFacesItsWay) {
    Figure f;
    eng::Transform& t = f.look->transform();
    t.setPosition({3, 0, -2});
    t.setEulerAngles({0, 90, 0});  // facing +x
    f.anim->SetBool("HandMoney", true);
    // Facing +x, the largest x no longer means the right side; the paying hand is found because it
    // reaches farthest forward.
    const Vector3 hand = f.rightHand();
    const Vector3 expected = t.TransformPoint(f.look->HandOut());
    EXPECT_NEAR(glm::length(hand - expected), 0, 1e-4f);
    // The object stands at x 3, and the first test wants the hand more than 0.4 out in front,
    // hence 3.4.
    EXPECT_GT(hand.x, 3.4f) << "held out along its forward";
}

}  // namespace
