// Pinning and fitting scene-file nodes to the visible frame, and labels that
// shrink to a width: the same file laid out on a 3:2, a 4:3 and a 20:9 frame.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "SceneTestScene.h"
#include "engine/labels/Label.h"
#include "engine/ui/Menu.h"
#include "toolkit/FrameLayout.h"
#include "toolkit/PointInNode.h"

namespace fs = std::filesystem;

namespace {

// The world rectangle a node's content box covers.
engine::Rect worldBox(const engine::Node* node) {
    // Two opposite corners are converted and then ordered with min and fabs, so the box keeps a
    // non-negative size even when a negative scale swaps them. That covers nodes that are moved or
    // scaled; for a rotated node the two corners would not give the full bounds.
    const engine::Size s = node->contentSize();
    const engine::Vec2 a = node->convertToWorldSpace({0, 0});
    const engine::Vec2 b = node->convertToWorldSpace({s.width, s.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

// Gives each test real scene files: load() sets the view, writes the markup to disk and builds a
// new scene from it, and the tests then measure nodes against frame(). A test can call load()
// repeatedly, and each call replaces `scene`, so node pointers should be looked up again after it.
class FrameLayoutTest : public scenetest::SceneFixture {
protected:
    // The directory is made by the first load(), so an empty path means there is nothing on disk
    // to remove.
    void TearDown() override {
        if (!tempDir.empty()) fs::remove_all(tempDir);
        SceneFixture::TearDown();
    }
    // Sets the frame (design 480 x 320, no border) and loads `body` into a fresh scene.
    void load(engine::Size frame, const std::string& body) {
        // The view has to be set before the scene is loaded, because the tests measure the nodes
        // straight after load() with no further layout call.
        auto& view = engine::Director::instance().view();
        view.setFrameSize(frame);
        view.setDesignResolution({480, 320}, engine::View::Policy::NoBorder);
        if (tempDir.empty()) {
            // The process id keeps test processes that run at the same time out of each other's
            // directory.
            tempDir = fs::temp_directory_path() / ("frame-layout-" + std::to_string(::getpid()));
            fs::create_directories(tempDir);
        }
        // The counter rises before use, giving s1.xml, s2.xml and so on, so a test that loops over
        // shapes never reuses a path within its directory.
        const fs::path file = tempDir / ("s" + std::to_string(++files) + ".xml");
        // The stream is a temporary that is destroyed at the end of this statement, which flushes
        // and closes the file before loadScene() reads it.
        std::ofstream(file) << "<scene>" << body << "</scene>";
        scene = scenetest::TestScene::create();
        ASSERT_TRUE(scene->loadScene(file.string()));
    }
    // The part of the design area that is really on screen, in world points. It follows the view
    // that load() set, so it must be read after load().
    engine::Rect frame() const {
        auto& d = engine::Director::instance();
        return {d.visibleOrigin(), d.visibleSize()};
    }
    fs::path tempDir;
    int files = 0;
};

struct Shape {
    const char* name;
    engine::Size frame;
};
// With no border the larger of the two frame-to-design ratios is the scale, and the other axis is
// cropped. 960 x 640 gives 2 on both axes and shows all 480 x 320; 1024 x 768 gives max(2.13, 2.4)
// and shows about 426.7 x 320; 2400 x 1080 gives max(5, 3.375) and shows 480 x 216. So one shape
// crops nothing, one crops the width and one the height.
const Shape kShapes[] = {{"3:2", {960, 640}}, {"4:3", {1024, 768}}, {"20:9", {2400, 1080}}};

TEST_F(FrameLayoutTest, PinnedNodesKeepTheirMarginFromTheVisibleEdgesOnEveryShape) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        // A margin of two numbers is horizontal then vertical, and a single number serves both. A
        // pin to one edge, as for 'top', centres the node on the other axis.
        load(shape.frame,
             "<node name='tl' size='40,20' pin='top-left' margin='8,6'/>"
             "<node name='br' size='40,20' pin='bottom-right' margin='10'/>"
             "<node name='top' size='40,20' pin='top' margin='0,4'/>"
             "<menu name='menu'><menuitem name='back' size='60,30' pin='top-right' margin='5,5'/></menu>");
        const engine::Rect f = frame();
        const engine::Rect tl = worldBox(scene->childByName("tl"));
        // The margin always points inwards: it is added at the left and bottom edges and
        // subtracted at the right and top ones, as y grows upwards.
        EXPECT_FLOAT_EQ(tl.minX(), f.minX() + 8);
        EXPECT_FLOAT_EQ(tl.maxY(), f.maxY() - 6);
        const engine::Rect br = worldBox(scene->childByName("br"));
        EXPECT_FLOAT_EQ(br.maxX(), f.maxX() - 10);
        EXPECT_FLOAT_EQ(br.minY(), f.minY() + 10);
        const engine::Rect top = worldBox(scene->childByName("top"));
        EXPECT_FLOAT_EQ(top.midX(), f.midX());
        EXPECT_FLOAT_EQ(top.maxY(), f.maxY() - 4);
        // A pinned menu item is hit where it is drawn, inside the frame.
        engine::Node* back = scene->childByPath("menu/back");
        const engine::Rect b = worldBox(back);
        EXPECT_FLOAT_EQ(b.maxX(), f.maxX() - 5);
        // The hit test gets a world point, the middle of the drawn box, so it would fail if the
        // item were drawn in one place and touched in another.
        EXPECT_TRUE(toolkit::isPointInNode(back, {b.midX(), b.midY()}));
    }
}

TEST_F(FrameLayoutTest, FittedContentScalesUniformlyIntoTheFrameLessItsMargin) {
    struct Case {
        const char* name;
        engine::Size frame;
        // The expected scale is the smaller of the width and height ratios. On 4:3 the width gives
        // 426.7 / 480 = 0.889 and the height 290 / 290 = 1, so the width decides; on 20:9 the
        // width gives 1 and the height 186 / 290 = 0.641, so the height does.
        float scale;
    };
    // Box 480 x 290 under a 30-point top margin: 3:2 shows it whole; 4:3 is
    // 426.7 wide; 20:9 is 216 high, so 186 remain for 290.
    const Case cases[] = {{"3:2", {960, 640}, 1.f}, {"4:3", {1024, 768}, 426.6667f / 480}, {"20:9", {2400, 1080}, 186.f / 290}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first of the four margin numbers is the top one. 'corner' and 'origin' sit on
        // opposite corners of the box, so their world positions show where the scaled box ended
        // up.
        load(c.frame,
             "<node name='content' fit='frame' box='0,0,480,290' margin='30,0,0,0'>"
             "  <node name='corner' position='480,290'/><node name='origin' position='0,0'/></node>"
             "<node name='up' fit='frame' pin='top' box='0,0,480,100'/>"
             "<node name='sibling' position='240,145' scale='2' fit='frame' box='0,0,480,290' margin='30,0,0,0'/>");
        const engine::Rect f = frame();
        engine::Node* content = scene->childByName("content");
        EXPECT_NEAR(content->scaleX(), c.scale, 1e-3);
        EXPECT_FLOAT_EQ(content->scaleX(), content->scaleY());
        const engine::Vec2 origin = scene->childByPath("content/origin")->convertToWorldSpace({0, 0});
        const engine::Vec2 corner = scene->childByPath("content/corner")->convertToWorldSpace({0, 0});
        EXPECT_GE(origin.x, f.minX() - 1e-3);
        EXPECT_GE(origin.y, f.minY() - 1e-3);
        EXPECT_LE(corner.x, f.maxX() + 1e-3);
        // Only the top edge gives up the 30 points, and they are frame points that are not scaled
        // with the content.
        EXPECT_LE(corner.y, f.maxY() - 30 + 1e-3);
        EXPECT_NEAR((origin.x + corner.x) / 2, f.midX(), 1e-3);  // centred across
        // A sibling fitted with the same box keeps its place on it, and its own scale.
        engine::Node* sibling = scene->childByName("sibling");
        // (240, 145) is the position 'sibling' has in the file. Passing it through the fitted
        // content gives the place the sibling must have moved to for the two to stay aligned.
        const engine::Vec2 mid = content->convertToWorldSpace({240, 145});
        EXPECT_NEAR(sibling->position().x, mid.x, 1e-3);
        EXPECT_NEAR(sibling->position().y, mid.y, 1e-3);
        // The fit multiplies the scale from the file instead of replacing it: on 20:9, 2 x 0.641 =
        // 1.283.
        EXPECT_NEAR(sibling->scaleX(), 2 * c.scale, 1e-3);
        // Pinned to the top: the box's top edge is the frame's.
        engine::Node* up = scene->childByName("up");
        // (240, 100) is the middle of the top edge of this node's own box, which has no margin and
        // so must touch the frame.
        EXPECT_NEAR(up->convertToWorldSpace({240, 100}).y, f.maxY(), 1e-3);
    }
}

// On an area 2.3 times as wide as high or wider, "widearea" fits the node's
// "widebox" into that part of the area (a column), up to "widemaxscale";
// narrower areas keep the plain fit.
TEST_F(FrameLayoutTest, OnAWideAreaANodeTakesItsColumnWithABoxOfItsOwn) {
    const char* body =
        "<node name='question' fit='frame' box='0,0,480,290' margin='30,0,0,0' widearea='0,0,0.4,1'"
        "      widebox='200,200,80,80' widemaxscale='2'><node name='centre' position='240,240'/></node>"
        "<node name='answers' fit='frame' box='0,0,480,290' margin='30,0,0,0' widearea='0.4,0,0.6,1'"
        "      widebox='100,0,280,180'><node name='centre' position='240,90'/></node>";
    // 20:9: 480 x 186 under the margin, 2.58 times as wide as high.
    load({2400, 1080}, body);
    engine::Rect f = frame();
    const float areaTop = f.maxY() - 30, areaMid = f.minY() + (areaTop - f.minY()) / 2;
    engine::Node* question = scene->childByName("question");
    EXPECT_NEAR(question->scaleX(), 2.f, 1e-3);  // min(192 / 80, 186 / 80, 2)
    const engine::Vec2 q = scene->childByPath("question/centre")->convertToWorldSpace({0, 0});
    EXPECT_NEAR(q.x, f.minX() + 0.4f * 480 / 2, 1e-3);
    EXPECT_NEAR(q.y, areaMid, 1e-3);
    engine::Node* answers = scene->childByName("answers");
    EXPECT_NEAR(answers->scaleX(), 1.f, 1e-3);  // min(288 / 280, 186 / 180, 1): the default maxscale
    const engine::Vec2 a = scene->childByPath("answers/centre")->convertToWorldSpace({0, 0});
    EXPECT_NEAR(a.x, f.minX() + 480 * (0.4f + 0.3f), 1e-3);
    EXPECT_NEAR(a.y, areaMid, 1e-3);

    // 3:2: 480 x 290, not wide: both take the whole area with the plain box, as one piece.
    load({960, 640}, body);
    EXPECT_FLOAT_EQ(scene->childByName("question")->scaleX(), 1.f);
    EXPECT_FLOAT_EQ(scene->childByName("answers")->scaleX(), 1.f);
    EXPECT_EQ(scene->childByPath("question/centre")->convertToWorldSpace({0, 0}), engine::Vec2(240, 240));

    engine::LogCapture log;
    load({2400, 1080}, "<node name='bad' fit='frame' margin='30,0,0,0' widearea='0,0,0' widebox='1,2'/>");
    EXPECT_TRUE(log.contains("attribute 'widearea' = '0,0,0'"));
}

// The pin has to be worked out through the parent's fit: the child is placed in the parent's
// scaled points, yet must land on an edge given in world points.
TEST_F(FrameLayoutTest, APinInsideAFittedNodeStillLandsOnTheFrameEdge) {
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(shape.name);
        load(shape.frame,
             "<node name='content' fit='frame' margin='30,0,0,0'>"
             "  <node name='corner' size='20,10' pin='bottom-right' margin='6'/></node>");
        const engine::Rect f = frame();
        const engine::Rect corner = worldBox(scene->childByPath("content/corner"));
        // The scale is read back from the node because no box is given here. At a scale of 0.5,
        // for example, a margin of 6 would cover 3 points of the frame.
        const float s = scene->childByName("content")->scaleX();
        EXPECT_NEAR(corner.maxX(), f.maxX() - 6 * s, 1e-3);  // the margin is in the fitted node's points
        EXPECT_NEAR(corner.minY(), f.minY() + 6 * s, 1e-3);
    }
}

TEST_F(FrameLayoutTest, BadLayoutValuesAreLoggedAndLeaveTheNodeWhereItWas) {
    // The capture must exist before load(), since the messages are logged while the scene is being
    // read.
    engine::LogCapture log;
    // Four separate mistakes: an unknown pin, an unknown fit, a margin with nothing to apply it
    // to, and a margin of three numbers. In the last one only the margin is dropped, and the valid
    // pin still counts.
    load({960, 640},
         "<node name='a' position='10,20' pin='middle'/>"
         "<node name='b' position='10,20' fit='screen'/>"
         "<node name='c' position='10,20' margin='4'/>"
         "<node name='d' pin='top-left' margin='1,2,3'/>");
    EXPECT_EQ(scene->childByName("a")->position(), engine::Vec2(10, 20));
    EXPECT_EQ(scene->childByName("b")->position(), engine::Vec2(10, 20));
    EXPECT_EQ(scene->childByName("c")->position(), engine::Vec2(10, 20));
    // 'd' has no size, so its position is the pinned corner itself: the top left of the 480 x 320
    // that a 960 x 640 frame shows.
    EXPECT_EQ(scene->childByName("d")->position(), engine::Vec2(0, 320));  // no margin, still pinned
    EXPECT_TRUE(log.contains("attribute 'pin' = 'middle'"));
    EXPECT_TRUE(log.contains("attribute 'fit' = 'screen'"));
    EXPECT_TRUE(log.contains("need a 'pin' or a 'fit'"));
    EXPECT_TRUE(log.contains("attribute 'margin' = '1,2,3'"));
}

TEST_F(FrameLayoutTest, AShrinkingLabelKeepsToItsWidthWhateverItsText) {
    load({960, 640},
         "<label name='one' text='Nenhuma das anteriores' font='DejaVu Sans' fontsize='13' width='100'"
         "       overflow='shrink'/>"
         "<label name='box' text='' font='DejaVu Sans' fontsize='13' dimensions='100,34' overflow='shrink'/>"
         "<label name='wrap' text='Congratulations! You answered every question' font='DejaVu Sans'"
         "       fontsize='13' width='120'/>");
    auto* one = dynamic_cast<engine::Label*>(scene->childByName("one"));
    // A failed cast gives null, and the test has to stop here before the pointer is used.
    ASSERT_TRUE(one);
    // The text is wider than 100 at size 13, so a scale below 1 proves that the shrinking took
    // place.
    EXPECT_LT(one->fitScale(), 1.f);
    EXPECT_LE(one->textExtent().width, 100.f);
    EXPECT_LE(one->contentSize().width, 100.f);
    // The scale is worked out again for each new string, so an earlier long text leaves no mark on
    // a later short one.
    one->setString("Sim");  // a short text is drawn at full size again
    EXPECT_FLOAT_EQ(one->fitScale(), 1.f);

    // Dimensions: the words wrap at their width, the lines shrink to their height.
    auto* box = dynamic_cast<engine::Label*>(scene->childByName("box"));
    // The label was loaded empty, so the fit is made by setString() and not by the loader.
    box->setString("Nenhuma das anteriores, nem uma nem outra nem aquela");
    EXPECT_LT(box->fitScale(), 1.f);
    EXPECT_LE(box->textExtent().height, 34.f);
    EXPECT_LE(box->textExtent().width, 100.f);

    auto* wrap = dynamic_cast<engine::Label*>(scene->childByName("wrap"));
    // A width without overflow='shrink' only wraps: the letters keep their size and the label
    // grows in height instead.
    EXPECT_FLOAT_EQ(wrap->fitScale(), 1.f);
    EXPECT_LE(wrap->contentSize().width, 120.f);
    EXPECT_GT(wrap->contentSize().height, 20.f);  // two lines or more
}

}  // namespace
