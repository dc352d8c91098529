/*
 * Queues draw commands on a recording renderer and inspects what it kept of the frame. beginFrame
 * clears the record, addCommand queues, and render sorts the queue by global z and appends it to
 * the frame as one flush. The queue holds pointers, so a command must stay alive and in place
 * until render has run.
 */
#include <gtest/gtest.h>

#include "engine/render/ProgramCache.h"
#include "engine/render/RecordingRenderer.h"

using namespace engine;

namespace {

// A command told apart by its flags; `quads` one-by-one squares.
RenderCommand command(float z, uint32_t id, size_t quads = 1) {
    RenderCommand c;
    c.globalZ = z;
    c.flags = id;
    c.quads.resize(quads);
    return c;
}

std::vector<uint32_t> drawnIds(const RecordingRenderer& r) {
    std::vector<uint32_t> ids;
    for (const RenderCommand& c : r.frameCommands()) ids.push_back(c.flags);
    return ids;
}

}  // namespace

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Starts each test with just the built-in programs in the shared cache.
        ProgramCache::instance().removeAll();
        renderer.beginFrame(Color4F(0, 0, 0, 1));
    }
    RecordingRenderer renderer;
};

TEST_F(RenderTest, OrdersByGlobalZKeepingArrivalForEqualZ) {
    struct Case {
        std::vector<std::pair<float, uint32_t>> added;
        std::vector<uint32_t> drawn;
    };
    const Case cases[] = {
        {{{0, 1}, {0, 2}, {0, 3}}, {1, 2, 3}},
        {{{2, 1}, {1, 2}, {0, 3}}, {3, 2, 1}},
        {{{1, 1}, {-1, 2}, {1, 3}, {0, 4}, {-1, 5}}, {2, 5, 4, 1, 3}},
    };
    for (const Case& c : cases) {
        // Drops the previous case's commands and flushes, which is why the flush count below is 1
        // for each case.
        renderer.beginFrame(Color4F());
        std::vector<RenderCommand> queued;  // alive until drawn, as a node's own command is
        for (auto [z, id] : c.added) queued.push_back(command(z, id));
        // Adding waits until the vector is complete, because a later push_back could move the
        // commands and leave the queued pointers dangling.
        for (const RenderCommand& cmd : queued) renderer.addCommand(cmd);
        renderer.render();
        EXPECT_EQ(drawnIds(renderer), c.drawn);
        EXPECT_EQ(renderer.flushCount(), 1);
    }
}

TEST_F(RenderTest, RenderNowBetweenTwoAddsMakesTwoFlushesBothInTheFrame) {
    auto state = ProgramState::create(ProgramCache::instance().programForKey(ProgramCache::kPositionTextureColorNoMVP));
    auto first = command(5, 1);
    first.programState = state;
    auto second = command(0, 2);  // lower z, but queued after the first flush
    second.programState = state;

    state->setUniform("u_letterPos", Vec2(0.1f, -0.2f));
    renderer.addCommand(first);
    renderer.render();
    // Both commands share this state, so the first flush must have copied its values; otherwise
    // this call would change what is recorded for command 0 as well.
    state->setUniform("u_letterPos", Vec2(0.3f, -0.2f));
    renderer.addCommand(second);
    renderer.render();
    renderer.render();  // nothing queued: no flush

    EXPECT_EQ(renderer.flushCount(), 2);
    // Sorting works within one flush: command 1 with z 5 stays ahead of command 2 with z 0, since
    // it was already drawn.
    EXPECT_EQ(drawnIds(renderer), (std::vector<uint32_t>{1, 2}));
    EXPECT_EQ(renderer.flushIndexOf(0), 0);
    EXPECT_EQ(renderer.flushIndexOf(1), 1);
    ASSERT_EQ(renderer.flushCommands(1).size(), 1u);
    EXPECT_EQ(renderer.flushCommands(1)[0]->flags, 2u);
    // Each command keeps the uniform values it was drawn with.
    EXPECT_EQ(std::get<Vec2>(*renderer.uniformAt(0, "u_letterPos")), Vec2(0.1f, -0.2f));
    EXPECT_EQ(std::get<Vec2>(*renderer.uniformAt(1, "u_letterPos")), Vec2(0.3f, -0.2f));
    EXPECT_EQ(renderer.uniformAt(1, "u_other"), nullptr);
}

TEST_F(RenderTest, QueriesCountWhatTheFrameDrew) {
    // 2 by 2 pixels at 4 bytes each need the 16 bytes given.
    auto texture = Texture2D::createWithRGBA(std::vector<uint8_t>(16, 0), 2, 2, PixelFormat::RGBA8888, 1);
    auto state = ProgramCache::instance().sharedProgramStateForKey(ProgramCache::kPositionColor);
    auto a = command(0, 1, 3);
    a.texture = texture;
    auto b = command(0, 2, 2);
    b.texture = texture;
    RenderCommand tri;
    tri.type = RenderCommand::Type::Triangles;
    tri.programState = state;
    tri.vertices.resize(9);
    for (const RenderCommand* c : {&a, &b, &tri}) renderer.addCommand(*c);  // the queue keeps pointers
    renderer.render();

    EXPECT_EQ(renderer.quadCount(), 5u);
    // Each quad counts as two triangles and the 9 loose vertices make three more: 5 * 2 + 3 = 13.
    EXPECT_EQ(renderer.triangleCount(), 13u);
    EXPECT_EQ(renderer.commandsWithTexture(texture.get()).size(), 2u);
    // A null texture is a valid query and matches tri, the one command without a texture.
    EXPECT_EQ(renderer.commandsWithTexture(nullptr).size(), 1u);
    EXPECT_EQ(renderer.commandsWithProgramState(state.get()).size(), 1u);
    EXPECT_EQ(renderer.commandsOfType(RenderCommand::Type::Triangles).size(), 1u);

    renderer.beginFrame(Color4F(1, 0, 0, 1));
    EXPECT_TRUE(renderer.frameCommands().empty());
    EXPECT_EQ(renderer.flushCount(), 0);
    EXPECT_EQ(renderer.clearColor(), Color4F(1, 0, 0, 1));
}

TEST_F(RenderTest, OutOfRangeIndexIsLoggedNotFatal) {
    // No command has been drawn yet, so index 3 is out of range and the answers are -1 and an
    // empty set.
    EXPECT_EQ(renderer.flushIndexOf(3), -1);
    EXPECT_TRUE(renderer.uniformsAt(3).empty());
}

TEST_F(RenderTest, WorldBoundsApplyTheTransform) {
    RenderCommand c;
    c.type = RenderCommand::Type::Triangles;
    // The scale applies first, then the translation: (5, 0) becomes (20, 20) and (0, 4) becomes
    // (10, 32). With the corner at (10, 20) the box is 10 wide and 12 high; the other order would
    // scale the offset too.
    c.transform = Mat4::translation(10, 20) * Mat4::scale(2, 3);
    c.vertices = {{{0, 0, 0}, {}, {}}, {{5, 0, 0}, {}, {}}, {{0, 4, 0}, {}, {}}};
    EXPECT_EQ(c.worldBounds(), Rect(10, 20, 10, 12));
    // A command without geometry gives an empty rectangle.
    EXPECT_EQ(RenderCommand().worldBounds(), Rect());
}
