/*
 * Builds small scenes on a canvas and checks the geometry, draws and pointer hits that come out of
 * them. The fixture's Box or a template makes the objects, setters change them, and then
 * Canvas::Refresh lays them out or RenderPipeline::Build also yields a DrawList whose last pass's
 * transparent items are read back. Counters for layouts, mesh builds and quads tell whether work
 * was redone, and CanvasRebuildTest holds incremental frames against ones made with every graphic
 * dirtied. The atlas is reached through static UIAtlas calls, so tests of its pages depend on the
 * order of placing, drawing and clearing.
 */
#include <cmath>
#include <functional>
#include <string>

#include "CanvasFixture.h"
#include "engine/animation/AnimationClip.h"
#include "engine/graphics/DrawList.h"
#include "engine/graphics/Mesh.h"
#include "engine/graphics/RenderPipeline.h"
#include "engine/graphics/Sprite.h"
#include "engine/graphics/Texture.h"
#include "engine/templates/Fields.h"
#include "engine/templates/TemplateLibrary.h"
#include "engine/ui/Label.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

namespace engine {
namespace {

class CanvasTest : public CanvasFixture {};

// Holds a dialog's action, as a screen would.
struct DialogHost : Component {
  // The strings given here are the ones the Dialog template uses in bind="m_Title" and
  // m_OnClick="OnClickOk", so a rename has to be made in both places.
  void Describe(Fields& fields) override {
    fields.Add("m_Title", m_Title).Action("OnClickOk", this, &DialogHost::OnClickOk);
  }
  // Needs m_Title bound first; the template's bind attribute does that before the button can be
  // tapped.
  void OnClickOk() { m_Title->SetText("Thanks"); }
  Ref<Label> m_Title;
};
TORV_COMPONENT(DialogHost);

// Fills all four channels, alpha included, with 200. The atlas tests tell a picture's pixels by
// that value from the white corner (255) and from clear room (0), so it must stay different from
// both.
std::shared_ptr<Texture> SolidTexture(int width, int height) {
  Image pixels;
  pixels.width = width;
  pixels.height = height;
  // The cast comes first so that the whole product is worked out in size_t rather than int; 500 x
  // 500 gives 1,000,000 bytes.
  pixels.rgba.assign(static_cast<size_t>(width) * height * 4, 200);
  auto texture = std::make_shared<Texture>("icon");
  texture->SetPixels(std::move(pixels));
  return texture;
}

TEST_F(CanvasTest, ScreenCanvasesFitTheReferenceSizeFromFourThreeToTwentyOneNine) {
  struct Case {
    int width, height;
    float scale;
    Vec2 units;
  };
  const Case cases[] = {
      {960, 720, 1.0f, {960, 720}},  // 4:3: the width fills
      {1280, 720, 1.125f, {1137.78f, 640}},
      {2560, 1080, 1.6875f, {1517.04f, 640}},  // 21:9: the height fills, the width grows
      {640, 1136, 0.6667f, {960, 1704}},       // a phone held upright
  };
  // Anchors and pivot both go to the top right, so a zero anchored position puts the box's own
  // corner on the canvas's corner whatever size the canvas takes.
  SceneObject& corner = Box("Corner", {0, 0}, {100, 50});
  auto& rect = *corner.GetComponent<RectTransform>();
  rect.SetAnchors({1, 1}, {1, 1});
  rect.SetPivot({1, 1});
  rect.SetAnchoredPosition({0, 0});
  for (const Case& c : cases) {
    SetScreen(c.width, c.height);
    // The new screen size is taken up by a refresh; the scale and rectangles below are read after
    // it.
    m_Canvas->Refresh();
    EXPECT_NEAR(m_Canvas->ScaleFactor(), c.scale, 0.001f) << c.width << "x" << c.height;
    Vec2 size = m_Canvas->Rect().Size();
    EXPECT_NEAR(size.x, c.units.x, 0.05f) << c.width << "x" << c.height;
    EXPECT_NEAR(size.y, c.units.y, 0.05f) << c.width << "x" << c.height;
    // Anchored to the top right, it stays there in pixels too.
    Vec3 top = rect.WorldCorners()[2];
    EXPECT_NEAR(top.x, c.width, 0.05f);
    EXPECT_NEAR(top.y, c.height, 0.05f);
    // Two pixels in from the corner is inside the box in each case: even at scale 0.6667 the 100 x
    // 50 box covers about 67 x 33 pixels.
    EXPECT_EQ(EventSystem::Raycast({c.width - 2.0f, c.height - 2.0f}).object.Get(), &corner);
  }
  SetScreen(1280, 720);
  // Without the scaler this screen would give 1.125 as in the table; with a reference as large as
  // the screen both ratios are 1.
  m_Canvas->Object().AddComponent<CanvasScaler>().SetReferenceResolution({1280, 720});
  m_Canvas->Refresh();
  EXPECT_NEAR(m_Canvas->ScaleFactor(), 1, 1e-5f) << "a scaler sets another reference size";
}

// With stretched anchors the size is the parent's size plus the size delta, so -20 on a 400 x 300
// panel leaves 380 x 280, a margin of 10 on each side.
TEST_F(CanvasTest, StretchedRectanglesFollowTheirParentAndKeepTheirMargins) {
  SceneObject& panel = Box("Panel", {0, 0}, {400, 300});
  SceneObject& fill = Box("Fill", {0, 0}, {0, 0}, &panel);
  auto& rect = *fill.GetComponent<RectTransform>();
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetSizeDelta({-20, -20});
  EXPECT_EQ(rect.Size(), (Vec2{380, 280}));
  panel.GetComponent<RectTransform>()->SetSizeDelta({600, 300});
  // The child is not touched after its parent grows; the refresh has to carry the new width of 600
  // down to it.
  m_Canvas->Refresh();
  EXPECT_EQ(rect.Size(), (Vec2{580, 280}));
  EXPECT_EQ(rect.AnchoredPosition(), (Vec2{0, 0}));
  // SetSize works backwards from the wanted size: 100 - 600 gives -500 and 100 - 300 gives -200,
  // and the anchors stay stretched.
  rect.SetSize({100, 100});
  EXPECT_EQ(rect.SizeDelta(), (Vec2{-500, -200}));
}

// A fixed height of 400 is shared out first. Padding takes 2 x 16, the two gaps 2 x 8, the title
// and footer their own heights, and the body, the one child with flexible room, gets what is left.
TEST_F(CanvasTest, ColumnsAndRowsGiveMinimumsThenPreferredSizesThenFlexibleRoom) {
  SceneObject& column = m_Scene.Create("Column", &m_Canvas->Object());
  column.AddComponent<RectTransform>().SetSizeDelta({300, 400});
  auto& layout = column.AddComponent<ColumnLayout>();
  layout.SetGap(8);
  layout.SetPadding(16);
  SceneObject& title = m_Scene.Create("Title", &column);
  title.AddComponent<RectTransform>();
  auto& label = title.AddComponent<Label>();
  // Without wrapping, the label's preferred height does not depend on the width the column hands
  // it.
  label.SetWrap(false);
  label.SetText("Harbour");
  SceneObject& body = Box("Body", {0, 0}, {50, 100}, &column);
  body.AddComponent<LayoutElement>().SetFlexible({0, 1});
  SceneObject& footer = Box("Footer", {0, 0}, {50, 60}, &column);
  m_Canvas->Refresh();

  // The height of the text is asked of the label rather than written down, since it depends on how
  // text is measured; the sums below build on it.
  float titleHeight = label.PreferredSize()->y;
  auto rectOf = [](SceneObject& o) -> RectTransform& { return *o.GetComponent<RectTransform>(); };
  EXPECT_NEAR(rectOf(title).Size().y, titleHeight, 0.01f);
  EXPECT_NEAR(rectOf(title).Size().x, 300 - 32, 0.01f) << "children take the column's width";
  EXPECT_NEAR(rectOf(footer).Size().y, 60, 0.01f);
  // With a title 30 high, say, this would be 400 - 32 - 16 - 30 - 60 = 262, well over the body's
  // own 100.
  EXPECT_NEAR(rectOf(body).Size().y, 400 - 32 - 16 - titleHeight - 60, 0.01f)
      << "the flexible child takes the rest";
  // Top down, with the gaps between: the footer's bottom sits on the bottom padding.
  EXPECT_NEAR(rectOf(footer).WorldCorners()[0].y, 320 - 200 + 16, 0.01f);
  // The minimum counts the body at its own 100, not at the stretched height it was just given, so
  // filling the column does not raise what the column asks for.
  EXPECT_NEAR(layout.MinHeight(), 32 + 16 + titleHeight + 100 + 60, 0.01f);

  // From here the column's height comes from its content instead of the 400 set above, and is
  // compared with what the layout itself measures.
  layout.SetFitContent(true);
  m_Canvas->Refresh();
  EXPECT_NEAR(rectOf(column).Size().y, layout.Measure().preferred.y, 0.01f);

  // A child's layout element changed on its own is laid out at the next refresh, not kept at the old size.
  auto& footerElement = footer.AddComponent<LayoutElement>();
  // This refresh settles the newly added component, so that the next one can only be caused by the
  // SetMinSize call between them.
  m_Canvas->Refresh();
  footerElement.SetMinSize({-1, 90});
  m_Canvas->Refresh();
  EXPECT_NEAR(rectOf(footer).Size().y, 90, 0.01f);
}

// Three cells of 100 with two gaps of 10 take 320 of the 330 units; a fourth would need 430. Seven
// children therefore make rows of three, three and one.
TEST_F(CanvasTest, AGridFillsRowsLeftToRightAndTopDown) {
  SceneObject& grid = m_Scene.Create("Grid", &m_Canvas->Object());
  grid.AddComponent<RectTransform>().SetSizeDelta({330, 100});
  auto& layout = grid.AddComponent<GridLayout>();
  layout.SetCellSize({100, 50});
  layout.SetSpacing({10, 10});
  std::vector<SceneObject*> cells;
  for (int i = 0; i < 7; ++i)
    cells.push_back(&Box("Cell", {0, 0}, {1, 1}, &grid));
  m_Canvas->Refresh();
  EXPECT_EQ(layout.ColumnsFor(330), 3);
  // The rows need 170 while the grid is only 100 high. The cells still start at the grid's top
  // edge and run out past its bottom.
  EXPECT_NEAR(layout.MinHeight(), 3 * 50 + 2 * 10, 0.01f);
  // WorldCorners starts at the bottom left; index 2 is the top right and index 3 the top left.
  Vec3 first = cells[0]->GetComponent<RectTransform>()->WorldCorners()[3];  // top left
  Vec3 fourth = cells[3]->GetComponent<RectTransform>()->WorldCorners()[3];
  Vec3 third = cells[2]->GetComponent<RectTransform>()->WorldCorners()[3];
  // The canvas's middle is at (480, 320), so a grid 330 x 100 has its top left at (315, 370).
  EXPECT_NEAR(first.x, 480 - 165, 0.01f);
  EXPECT_NEAR(first.y, 320 + 50, 0.01f);
  // Two columns on is 2 x (100 + 10) = 220, and one row down is 50 + 10 = 60.
  EXPECT_NEAR(third.x - first.x, 220, 0.01f);
  EXPECT_NEAR(first.y - fourth.y, 60, 0.01f);

  // Aligned to the top middle, the block of three columns is centred in the room left beside it.
  grid.GetComponent<RectTransform>()->SetSizeDelta({400, 200});
  layout.SetChildAlignment(TextAnchor::eUpperCenter);
  m_Canvas->Refresh();
  first = cells[0]->GetComponent<RectTransform>()->WorldCorners()[3];
  EXPECT_NEAR(first.x, 480 - 200 + (400 - 320) / 2.0f, 0.01f);
  EXPECT_NEAR(first.y, 320 + 100, 0.01f) << "the top stays at the top";
  layout.SetChildAlignment(TextAnchor::eLowerRight);
  m_Canvas->Refresh();
  Vec3 last = cells[6]->GetComponent<RectTransform>()->WorldCorners()[0];  // bottom left of the last cell
  // The block of columns moves to the right as a whole and the last row keeps its place in it. The
  // seventh cell is alone in its row, so it stands in the first column, 320 units left of the
  // grid's right edge.
  EXPECT_NEAR(last.x, 480 + 200 - 320, 0.01f);
  EXPECT_NEAR(last.y, 320 - 100, 0.01f) << "the last row on the floor";
}

// The 200 icons and 200 labels must be merged into at most ten draws, which needs graphics with
// different pictures to share a texture. The layout count then shows that later builds reuse the
// rectangles.
TEST_F(CanvasTest, AScreenOfTwoHundredIconsWithLabelsTakesFewDrawsAndIsNotLaidOutAgainUnchanged) {
  auto icon = Sprite::Whole(SolidTexture(64, 64));
  SceneObject& grid = m_Scene.Create("Grid", &m_Canvas->Object());
  grid.AddComponent<RectTransform>().SetSizeDelta({960, 640});
  grid.AddComponent<GridLayout>().SetCellSize({60, 30});
  for (int i = 0; i < 200; ++i) {
    SceneObject& cell = Box("Icon", {0, 0}, {60, 30}, &grid);
    // One sprite is shared by all the icons, while each label has a text of its own and so its own
    // picture to pack.
    cell.GetComponent<UIImage>()->SetSprite(icon);
    SceneObject& text = m_Scene.Create("Label", &cell);
    text.AddComponent<RectTransform>().SetAnchors({0, 0}, {1, 1});
    text.AddComponent<Label>().SetText("Item " + std::to_string(i));
  }
  // Build brings the canvas up to date by itself, so there is no Refresh before it.
  DrawList first = RenderPipeline::Build();
  ASSERT_FALSE(first.passes.empty());
  EXPECT_GE(m_Canvas->LastDrawCount(), 1);
  EXPECT_LE(m_Canvas->LastDrawCount(), 10);
  EXPECT_EQ(first.passes.back().transparent.size(), static_cast<size_t>(m_Canvas->LastDrawCount()));
  // Read after the first build, which had to lay everything out; the two builds that follow must
  // add nothing.
  int64_t layouts = m_Canvas->LayoutCount();
  RenderPipeline::Build();
  RenderPipeline::Build();
  EXPECT_EQ(m_Canvas->LayoutCount(), layouts) << "nothing changed, so nothing is laid out again";
  grid.Child(5).SetActive(false);
  RenderPipeline::Build();
  EXPECT_EQ(m_Canvas->LayoutCount(), layouts + 1) << "a child that went away moves the others up";
}

// What a frame of play does to a screen: a timer's text ticks, a panel is put where it already is. Neither
// changes a rectangle, so neither lays the canvas out again; a text in a row does, since the row reads it.
TEST_F(CanvasTest, OnlyChangesThatMoveARectangleLayTheCanvasOutAgain) {
  SceneObject& panel = Box("Panel", {40, 20}, {300, 80});
  // Nothing on the timer or on its parent lays out children, so the text's length has no bearing
  // on any rectangle.
  SceneObject& timer = m_Scene.Create("Timer", &panel);
  timer.AddComponent<RectTransform>().SetSizeDelta({120, 40});
  Label& ticking = timer.AddComponent<Label>();
  SceneObject& row = Box("Row", {0, -100}, {300, 40});
  // The row fits its content, so a longer name changes the row's own width as well as the place of
  // the box after it.
  row.AddComponent<RowLayout>().SetFitContent(true);
  SceneObject& name = m_Scene.Create("Name", &row);
  name.AddComponent<RectTransform>();
  Label& named = name.AddComponent<Label>();
  named.SetText("Ash");
  SceneObject& after = Box("After", {0, 0}, {20, 20}, &row);
  // Settles the first layout, so that the counts below show only what each change causes.
  RenderPipeline::Build();

  // The changes hold references to the objects above and run in the order of the table, each on
  // what the one before left behind. The panel's move from 40 to 41 comes after the case that puts
  // it back at 40, so it is a real change.
  struct Case {
    const char* what;
    std::function<void()> change;
    bool laysOut;
  };
  const Case cases[] = {
      {"a ticking timer", [&] { ticking.SetText("0:41.37"); }, false},
      {"the timer's next tick, longer", [&] { ticking.SetText("10:41.37"); }, false},
      {"a panel put where it is",
       [&] {
         panel.GetComponent<RectTransform>()->SetAnchoredPosition({40, 20});
       },
       false},
      {"a text in a row", [&] { named.SetText("Ashwing the Bold"); }, true},
      {"a panel moved",
       [&] {
         panel.GetComponent<RectTransform>()->SetAnchoredPosition({41, 20});
       },
       true},
  };
  for (const Case& c : cases) {
    // Taken anew for each case, so one case's layout is not counted against the next. The expected
    // difference is exactly one or none, which also catches a canvas laid out twice for one
    // change.
    const int64_t layouts = m_Canvas->LayoutCount();
    c.change();
    RenderPipeline::Build();
    EXPECT_EQ(m_Canvas->LayoutCount(), layouts + (c.laysOut ? 1 : 0)) << c.what;
  }
  const float x = after.GetComponent<RectTransform>()->WorldCorners()[0].x;
  EXPECT_GT(x - name.GetComponent<RectTransform>()->WorldCorners()[0].x, 100)
      << "the longer name pushed it on";
  // The cases that must not lay out could also pass if setters were ignored; this shows that the
  // panel's last move did arrive.
  EXPECT_NEAR(panel.GetComponent<RectTransform>()->AnchoredPosition().x, 41, 1e-4f);
}

// With padding 8 at the sides and gaps of 6, the room for cells is 404 wide. Five in a row give
// (404 - 4 x 6) / 5 = 76; six give (404 - 5 x 6) / 6 = 62.33, used as 62. Seven would give 52.57,
// under the smallest size of 60, so a second row is opened instead.
TEST_F(CanvasTest, AGridWithASmallestCellShrinksItsCellsUntilEveryChildStandsWholeInItsParent) {
  // A viewport 420 x 138 with a grid stretched across it: 92-pixel cells hold one row of four.
  SceneObject& view = Box("View", {0, 0}, {420, 138});
  SceneObject& grid = m_Scene.Create("Grid", &view);
  // Anchored and pivoted at the top, the grid takes the view's width and grows downwards when its
  // content gets taller.
  grid.AddComponent<RectTransform>().SetAnchors({0, 1}, {1, 1});
  grid.GetComponent<RectTransform>()->SetPivot({0.5f, 1});
  grid.GetComponent<RectTransform>()->SetSizeDelta({0, 0});
  auto& layout = grid.AddComponent<GridLayout>();
  layout.SetCellSize({92, 92});
  layout.SetSpacing({6, 6});
  layout.SetPadding({8, 6, 8, 6});
  // The grid's own height follows its rows, so the limit that makes the cells shrink is the height
  // of the view, 138, not that of the grid.
  layout.SetFitContent(true);
  layout.SetMinCellSize({60, 60});
  struct Case {
    int children;
    float cell;  // the cell in use
    int columns;
  };
  // Four at full size; five and six in one row of smaller cells; seven to twelve in two rows of the
  // smallest, which fill the viewport's height; more stay at the smallest and grow past it.
  for (const Case& c :
       {Case{4, 92, 4}, Case{5, 76, 5}, Case{6, 62, 6}, Case{8, 60, 6}, Case{12, 60, 6}, Case{14, 60, 6}}) {
    SCOPED_TRACE(c.children);
    // Takes children off the end until none is left, which relies on DestroyImmediate lowering the
    // count at once; a delayed destroy would keep the loop running.
    while (grid.ChildCount() > 0)
      DestroyImmediate(grid.Child(grid.ChildCount() - 1));
    std::vector<SceneObject*> cells;
    for (int i = 0; i < c.children; ++i)
      cells.push_back(&Box("Cell", {0, 0}, {1, 1}, &grid));
    m_Canvas->Refresh();
    // Eight children use cells of 60, not 62: two rows need 6 + 60 + 6 + 60 + 6 = 138, exactly the
    // view's height, and rows of 62 would need 142.
    EXPECT_NEAR(layout.CellInUse().y, c.cell, 0.01f);
    EXPECT_EQ(layout.ColumnsFor(420), c.columns);
    const float viewFoot = view.GetComponent<RectTransform>()->WorldCorners()[0].y;
    // Twelve is what two rows of six hold. Children past that are not expected to fit in the view.
    const int whole = std::min(c.children, 12);
    for (int i = 0; i < whole; ++i)
      EXPECT_GE(cells[i]->GetComponent<RectTransform>()->WorldCorners()[0].y, viewFoot - 0.01f) << i;
    // The thirteenth child opens the third row, whose top lies 6 + 2 x (60 + 6) = 138 below the
    // view's top, so none of it shows.
    if (c.children > 12) {
      EXPECT_LE(cells[12]->GetComponent<RectTransform>()->WorldCorners()[3].y, viewFoot + 0.01f)
          << "a third row starts at the viewport's foot";
    }
  }
  // Without a smallest size the cells keep theirs.
  layout.SetMinCellSize({0, 0});
  m_Canvas->Refresh();
  EXPECT_NEAR(layout.CellInUse().y, 92, 0.01f);
}

// A mask limits draws through the clip rectangle on the draw item, not by cutting the child's
// quad, so a 400-wide child keeps its four vertices. The clip is part of what separates draws:
// graphics under the same mask can share one, a sibling outside cannot.
TEST_F(CanvasTest, MasksClipDrawsToTheirPixelsAndGroupsFadeThem) {
  SceneObject& window = Box("Window", {0, 0}, {100, 100});
  window.AddComponent<Mask>();
  Box("Inside", {0, 0}, {400, 50}, &window).GetComponent<UIImage>()->SetColor({1, 0, 0, 1});
  DrawList list = RenderPipeline::Build();
  const std::vector<DrawItem>& items = list.passes.back().transparent;
  ASSERT_EQ(items.size(), 1u) << "the window and its child share one draw, clipped to the window";
  ASSERT_TRUE(items[0].clip.has_value());
  // The clip is in pixels: the window is 100 square around the middle of the screen at (480, 320),
  // so its lower corner is (430, 270).
  EXPECT_EQ(*items[0].clip, (PixelRect{430, 270, 100, 100}));
  // Four vertices for the window's quad, then four for the child's.
  ASSERT_EQ(items[0].mesh->VertexCount(), 8);

  window.AddComponent<CanvasGroup>().SetAlpha(0.5f);
  list = RenderPipeline::Build();
  // Index 4 is the first vertex of the child, which shows that the group's alpha reaches graphics
  // below the object it sits on. The items are read through the new list, since the build replaced
  // the one that items refers to.
  EXPECT_EQ(list.passes.back().transparent[0].mesh->Colors()[4], Color32::From({1, 0, 0, 0.5f}));

  Box("Outside", {300, 0}, {50, 50});
  list = RenderPipeline::Build();
  ASSERT_EQ(list.passes.back().transparent.size(), 2u) << "an unclipped sibling after the mask draws apart";
  EXPECT_FALSE(list.passes.back().transparent[1].clip.has_value());
}

// Calls Populate directly, without drawing, and reads the quads in the rectangle's own
// coordinates: the 300 x 100 panel runs from (-150, -50) to (150, 50). Corner 0 of a quad is its
// bottom left and corner 2 its top right.
TEST_F(CanvasTest, NineSliceKeepsItsCornersAndFilledImagesShowTheirShare) {
  auto sprite = Sprite::Whole(SolidTexture(30, 30));
  // Set before the image becomes sliced; these 10-pixel borders split the rectangle into three
  // columns and three rows, hence nine quads.
  sprite->border = {10, 10, 10, 10};
  SceneObject& panel = Box("Panel", {0, 0}, {300, 100});
  auto& image = *panel.GetComponent<UIImage>();
  image.SetSprite(sprite);
  image.SetType(ImageType::eSliced);
  std::vector<UIQuad> quads;
  image.Populate(quads, 1);
  ASSERT_EQ(quads.size(), 9u);
  EXPECT_EQ(quads[0].corners[2], (Vec2{-140, -40})) << "the bottom left corner stays 10 by 10";
  // Quad 4 is the middle one of the nine and takes up the stretching: 280 x 80 here, against 10 x
  // 10 in the sprite.
  EXPECT_EQ(quads[4].corners[0], (Vec2{-140, -40}));
  EXPECT_EQ(quads[4].corners[2], (Vec2{140, 40}));

  image.SetType(ImageType::eFilled);
  image.SetFillAmount(0.25f);
  // Emptied before each call, so that the counts below are those of one Populate.
  quads.clear();
  image.Populate(quads, 1);
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0].corners[0], (Vec2{-150, -50}));
  // A quarter of 300 is 75, so the filled part runs from -150 to -75 at full height.
  EXPECT_EQ(quads[0].corners[2], (Vec2{-75, 50}));
  // An empty fill gives no quad at all rather than one of zero width.
  image.SetFillAmount(0);
  quads.clear();
  image.Populate(quads, 1);
  EXPECT_TRUE(quads.empty());
}

// The sprite is 30 x 40, a shape of 0.75, and the largest copy that fits is drawn. In 300 x 100
// the height limits it to 75 x 100; in 60 x 400 the width limits it to 60 x 80.
TEST_F(CanvasTest, APictureThatKeepsItsShapeDrawsTheSizeItSays) {
  auto portrait = Sprite::Whole(SolidTexture(30, 40));
  SceneObject& art = Box("Art", {0, 0}, {300, 100});
  auto& image = *art.GetComponent<UIImage>();
  image.SetSprite(portrait);
  EXPECT_EQ(image.DrawnSize(), (Vec2{300, 100})) << "stretched: the whole rectangle";
  image.SetPreserveAspect(true);
  struct Case {
    Vec2 room, drawn;
  };
  for (const Case& c : {Case{{300, 100}, {75, 100}}, Case{{60, 400}, {60, 80}}, Case{{30, 40}, {30, 40}}}) {
    art.GetComponent<RectTransform>()->SetSizeDelta(c.room);
    m_Canvas->Refresh();
    EXPECT_EQ(image.DrawnSize(), c.drawn) << c.room.x << " x " << c.room.y;
    std::vector<UIQuad> quads;
    image.Populate(quads, 1);
    ASSERT_EQ(quads.size(), 1u);
    // DrawnSize and Populate are asked separately, so the answer given to callers cannot drift
    // from what is drawn.
    EXPECT_EQ(quads[0].corners[2] - quads[0].corners[0], c.drawn) << "the quad is the size said";
  }
}

// Follows a template from text to a working dialog: the with attributes add components, the other
// attributes set their fields, bind fills the host's m_Title, and m_OnClick leads the tap to
// DialogHost::OnClickOk.
TEST_F(CanvasTest, CanvasElementsComeFromTemplatesWithFieldsBindAndActions) {
  TemplateLibrary library;
  // The library is a local of the test and the scene is given only its address.
  m_Scene.SetTemplates(&library);
  library.AddSource("Dialog", R"(
<Canvas with="DialogHost" m_SortOrder="5">
  <UIImage name="Panel" with="RectTransform ColumnLayout" m_SizeDelta="400 200" m_Color="#FFF6E3" m_Gap="8">
    <Label bind="m_Title" with="RectTransform" m_Text="Hello &lt;b&gt;there&lt;/b&gt;" m_FontSize="20" m_SizeDelta="380 40"/>
    <UIImage name="Ok" with="RectTransform Button" m_SizeDelta="120 44" m_OnClick="OnClickOk"/>
  </UIImage>
</Canvas>)");
  SceneObject& dialog = library.Instantiate(m_Scene, "Dialog");
  auto* canvas = dialog.GetComponent<Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->SortOrder(), 5);
  SceneObject* ok = dialog.Find("Panel/Ok");
  ASSERT_NE(ok, nullptr);
  // Read before the refresh below, so this is the size written in the template.
  EXPECT_EQ(ok->GetComponent<RectTransform>()->Size(), (Vec2{120, 44}));
  EXPECT_EQ(dialog.Find("Panel")->GetComponent<UIImage>()->GetColor(), Color::Hex(0xFFF6E3));
  // The column places the button during this refresh. The tap is aimed at the button's position,
  // so it has to come afterwards.
  canvas->Refresh();
  Tap(canvas->WorldToScreen(ok->Position()));
  EXPECT_EQ(dialog.GetComponent<DialogHost>()->m_Title->Text(), "Thanks")
      << "bound by the template, set by its action";

  // Cloned after the layout and the tap; the copy must have the button's laid-out position without
  // a refresh of its own.
  SceneObject& copy = Clone(dialog, nullptr);
  EXPECT_EQ(copy.Find("Panel/Ok")->LocalPosition(), ok->LocalPosition())
      << "a clone sits where its original does";
}

// Two hidden objects tell two cases apart: the actor keeps the position from the template, the
// extra one gets a new position while hidden. Both must read the same after being shown.
TEST_F(CanvasTest, AnObjectAuthoredHiddenKeepsItsPositionUntilItIsShown) {
  TemplateLibrary library;
  m_Scene.SetTemplates(&library);
  library.AddSource("Stage", R"(
<Canvas>
  <UIImage name="Actor" with="RectTransform" m_AnchorMin="0 0" m_AnchorMax="0 0" m_SizeDelta="100 100"
           m_AnchoredPosition="200 150" active="false"/>
  <UIImage name="Extra" with="RectTransform" m_AnchorMin="0 0" m_AnchorMax="0 0" m_SizeDelta="100 100"
           m_AnchoredPosition="50 60" active="false"/>
</Canvas>)");
  SceneObject& stage = library.Instantiate(m_Scene, "Stage");
  // Both objects are anchored to the canvas's bottom left corner, so their anchored positions are
  // measured from there.
  auto* actor = stage.Find("Actor")->GetComponent<RectTransform>();
  auto* extra = stage.Find("Extra")->GetComponent<RectTransform>();
  EXPECT_EQ(actor->AnchoredPosition(), (Vec2{200, 150})) << "read before it was ever shown";
  // Placed while hidden, it stands there once shown.
  extra->SetAnchoredPosition({300, 40});
  actor->Object().SetActive(true);
  extra->Object().SetActive(true);
  EXPECT_EQ(actor->AnchoredPosition(), (Vec2{200, 150}));
  EXPECT_EQ(extra->AnchoredPosition(), (Vec2{300, 40}));
}

// The hundred textures are kept alive in the vector, so the page limit cannot be met by textures
// that simply went away; it holds because the atlas drops its pages and begins anew.
TEST_F(CanvasTest, TheAtlasStartsAgainRatherThanGrowingForEver) {
  std::vector<std::shared_ptr<Texture>> textures;
  for (int i = 0; i < 100; ++i) {
    textures.push_back(SolidTexture(500, 500));
    // An empty result means that the texture was not packed and has to be drawn from itself, as
    // for the 600-wide one and the render target below.
    std::optional<AtlasPlace> place = UIAtlas::Place(textures.back());
    ASSERT_TRUE(place);
    EXPECT_EQ(place->width, 500);
    EXPECT_LE(UIAtlas::PageCount(), 3);
  }
  EXPECT_FALSE(UIAtlas::Place(SolidTexture(600, 10))) << "too big to pack: drawn on its own";
  auto target = std::make_shared<RenderTexture>(64, 64);
  EXPECT_FALSE(UIAtlas::Place(target));
}

// The colour of the middle pixel a graphic's first quad draws from its page.
Color32 DrawnMiddle(Graphic& graphic) {
  const UIQuad& quad = graphic.Quads(1).at(0);
  const Image& page = quad.texture->Pixels();
  glm::vec2 uv = (quad.uv[0] + quad.uv[2]) * 0.5f;
  return page.Pixel(static_cast<int>(uv.x * page.width), static_cast<int>(uv.y * page.height));
}

// A screen of 42 pictures fills the page past three quarters; once half of them are closed and a frame has
// drawn the rest, their room is given back: the rest are packed anew and draw their own pixels, and as many
// new pictures again fit on the same page. A picture that was only hidden is packed again when shown.
TEST_F(CanvasTest, TheAtlasGivesBackTheRoomOfPicturesNoCanvasDrawsAnyMore) {
  std::vector<SceneObject*> boxes;
  // Gives each picture a colour that tells it apart: red is i and green 255 - i, while blue and
  // alpha keep 200. Picture 41 is (41, 214, 200, 200), so a picture that was moved wrongly or
  // overwritten shows up as another colour.
  auto picture = [](int i) {
    auto texture = SolidTexture(256, 256);
    Image pixels = texture->Pixels();
    for (size_t p = 0; p < pixels.rgba.size(); p += 4)
      pixels.rgba[p] = static_cast<uint8_t>(i), pixels.rgba[p + 1] = static_cast<uint8_t>(255 - i);
    texture->SetPixels(std::move(pixels));
    return texture;
  };
  auto addBox = [&](int i) {
    // The box's size on screen does not matter here; what takes room in the atlas is the 256 x 256
    // texture.
    SceneObject& box = Box("Picture", {0, 0}, {16, 16});
    box.GetComponent<UIImage>()->SetTexture(picture(i));
    boxes.push_back(&box);
  };
  auto colour = [](int i) {
    return Color32{static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), 200, 200};
  };
  for (int i = 0; i < 42; ++i)
    addBox(i);
  RenderPipeline::Build();
  ASSERT_EQ(UIAtlas::PageCount(), 1);
  for (int i = 0; i < 42; ++i)
    ASSERT_EQ(DrawnMiddle(*boxes[i]->GetComponent<UIImage>()), colour(i)) << i;

  // Everything is still drawn: the look finds nothing to give back, and nothing moves.
  const uint64_t before = UIAtlas::Generation();
  const glm::vec2 firstUv = boxes[41]->GetComponent<UIImage>()->Quads(1).at(0).uv[0];
  RenderPipeline::Build();
  RenderPipeline::Build();
  RenderPipeline::Build();
  EXPECT_EQ(UIAtlas::Generation(), before + 1) << "one look, no move";
  EXPECT_EQ(boxes[41]->GetComponent<UIImage>()->Quads(1).at(0).uv[0], firstUv);

  // Close the first 20, hide the next one.
  for (int i = 0; i < 20; ++i)
    m_Scene.DestroyImmediate(*boxes[i]);
  boxes[20]->SetActive(false);
  for (int i = 0; i < 14; ++i)  // a few new ones push the page past its next mark
    addBox(100 + i);
  // These two builds draw the remaining 21 old and 14 new pictures; the generation is read only
  // then, and the third build must raise it.
  RenderPipeline::Build();
  RenderPipeline::Build();
  const uint64_t moved = UIAtlas::Generation();
  RenderPipeline::Build();
  EXPECT_GT(UIAtlas::Generation(), moved) << "the room given back";
  EXPECT_EQ(UIAtlas::PageCount(), 1);
  for (int i = 21; i < 42; ++i)
    EXPECT_EQ(DrawnMiddle(*boxes[i]->GetComponent<UIImage>()), colour(i)) << i;
  // The new pictures stand after the first 42 in boxes, with colours counted from 100.
  for (int i = 0; i < 14; ++i)
    EXPECT_EQ(DrawnMiddle(*boxes[42 + i]->GetComponent<UIImage>()), colour(100 + i)) << 100 + i;
  // What was given back is clear again: every pixel lies under a drawn picture, is the white corner or is
  // clear.
  const std::shared_ptr<Texture> page = boxes[21]->GetComponent<UIImage>()->Quads(1).at(0).texture;
  // One flag for each pixel of the page, row by row, set under the 35 pictures still drawn. The
  // hidden picture is left out on purpose, so its old room has to be clear too.
  std::vector<bool> covered(static_cast<size_t>(UIAtlas::kPageSize) * UIAtlas::kPageSize, false);
  for (size_t i = 21; i < boxes.size(); ++i) {
    const UIQuad& quad = boxes[i]->GetComponent<UIImage>()->Quads(1).at(0);
    // A uv is a fraction of the page, and multiplying it back may land a hair below the whole
    // pixel; rounding instead of truncating keeps the start from slipping by one.
    const int x0 = static_cast<int>(std::lround(quad.uv[0].x * UIAtlas::kPageSize));
    const int y0 = static_cast<int>(std::lround(quad.uv[0].y * UIAtlas::kPageSize));
    for (int y = y0; y < y0 + 256; ++y)
      for (int x = x0; x < x0 + 256; ++x)
        covered[static_cast<size_t>(y) * UIAtlas::kPageSize + x] = true;
  }
  int stray = 0;
  for (int y = 0; y < UIAtlas::kPageSize; ++y) {
    for (int x = 0; x < UIAtlas::kPageSize; ++x) {
      const size_t at = static_cast<size_t>(y) * UIAtlas::kPageSize + x;
      if (covered[at]) continue;
      // White has 255 in all four channels and clear room 0 in all four, so one value serves for
      // each channel.
      const uint8_t want = x < 4 && y < 4 ? 255 : 0;
      // Counts channels, not pixels: one pixel left over can add up to four.
      for (int c = 0; c < 4; ++c)
        stray += page->Pixels().rgba[at * 4 + c] != want;
    }
  }
  EXPECT_EQ(stray, 0);

  // Twenty destroyed, one shown again: 21 + 14 + 1 makes the 36 pictures that now have to fit.
  boxes[20]->SetActive(true);
  RenderPipeline::Build();
  EXPECT_EQ(DrawnMiddle(*boxes[20]->GetComponent<UIImage>()), colour(20)) << "packed again once shown";
  EXPECT_EQ(UIAtlas::PageCount(), 1) << "36 pictures of 256 pixels fit in one page";
}

// Every page is uploaded whole and its mip levels blend its empty parts in, so whatever no picture covers
// must be clear on every page, the first (made in place) and those made ahead while the one before filled up;
// only the bottom left corner, which plain quads sample, is white.
TEST_F(CanvasTest, ANewAtlasPageIsClearWhereNoPictureLies) {
  // Other tests may have left pages in the shared atlas; the count to three has to start from
  // none.
  UIAtlas::Clear();
  std::vector<std::shared_ptr<Texture>> textures;
  std::vector<AtlasPlace> places;
  // Runs until a placement opens the third page, so the first two are filled as far as the packing
  // goes and the third holds little.
  while (UIAtlas::PageCount() < 3) {
    textures.push_back(SolidTexture(500, 500));
    std::optional<AtlasPlace> place = UIAtlas::Place(textures.back());
    ASSERT_TRUE(place);
    places.push_back(*place);
  }
  std::vector<std::shared_ptr<Texture>> pages;
  for (const AtlasPlace& place : places) {
    // Comparing with the last page alone finds each page once as long as placements do not return
    // to an earlier page. If one did, it would be listed twice and the check for three pages would
    // fail.
    if (pages.empty() || pages.back() != place.page) pages.push_back(place.page);
  }
  ASSERT_EQ(pages.size(), 3u);
  for (size_t p = 0; p < pages.size(); ++p) {
    const Image& page = pages[p]->Pixels();
    ASSERT_EQ(page.width, UIAtlas::kPageSize);
    ASSERT_EQ(page.height, UIAtlas::kPageSize);
    std::vector<bool> covered(static_cast<size_t>(page.width) * page.height, false);
    for (const AtlasPlace& place : places) {
      if (place.page != pages[p]) continue;
      const int x0 = static_cast<int>(std::lround(place.uvRect.x * UIAtlas::kPageSize));
      const int y0 = static_cast<int>(std::lround(place.uvRect.y * UIAtlas::kPageSize));
      for (int y = y0; y < y0 + place.height; ++y)
        for (int x = x0; x < x0 + place.width; ++x)
          covered[static_cast<size_t>(y) * page.width + x] = true;
    }
    int stray = 0, pictures = 0;
    for (int y = 0; y < page.height; ++y) {
      for (int x = 0; x < page.width; ++x) {
        const size_t at = static_cast<size_t>(y) * page.width + x;
        const uint8_t* pixel = &page.rgba[at * 4];
        // Covered pixels come first in the choice: 200 is the value SolidTexture writes, then the
        // white 4 x 4 corner, and everything else must be 0.
        const uint8_t want = covered[at] ? 200 : (x < 4 && y < 4) ? 255 : 0;
        // Adds one for each covered pixel, so that a page with no picture on it cannot pass by
        // being empty.
        pictures += covered[at];
        for (int c = 0; c < 4; ++c)
          stray += pixel[c] != want;
      }
    }
    EXPECT_GT(pictures, 0) << "page " << p;
    EXPECT_EQ(stray, 0) << "page " << p << ": channels that are neither the pictures, the corner nor clear";
  }
  // Dropping everything keeps the page made ahead; the next first page is clear all the same.
  UIAtlas::Clear();
  std::optional<AtlasPlace> again = UIAtlas::Place(SolidTexture(10, 10));
  ASSERT_TRUE(again);
  const Image& first = again->page->Pixels();
  // The alpha of pixel (1000, 1000), far from the 10 x 10 picture; the next line reads the alpha
  // of pixel (0, 0), in the white corner.
  EXPECT_EQ(first.rgba[(static_cast<size_t>(1000) * first.width + 1000) * 4 + 3], 0);
  EXPECT_EQ(first.rgba[3], 255);
}

// Screens nest under the root canvas and draw by their order among their siblings; a part of one screen with
// a canvas that sorts on its own leaves it and draws by its order among the roots, and rays meet it in the
// same order. Each box is a colour of its own, so the vertices' colours give the draw order.
TEST_F(CanvasTest, ACanvasThatSortsOnItsOwnDrawsAndTakesPointersByItsOrderAmongTheRoots) {
  struct Case {
    bool overrideSorting;
    int order;
    std::string drawn;
  };
  const std::vector<Case> cases{
      {true, 10000, "main window other fly"}, {false, 10000, "main fly window other"},
      {true, 2, "main window fly other"},     {true, 0, "main window fly other"},
      {true, -1, "fly main window other"},
  };
  // The lambda below picks from this list by index, so 0 is main, 1 window, 2 other and 3 fly;
  // reordering it changes the scene.
  const std::vector<std::pair<std::string, Color>> colours{
      {"main", {1, 0, 0, 1}}, {"window", {0, 1, 0, 1}}, {"other", {0, 0, 1, 1}}, {"fly", {1, 1, 0, 1}}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.drawn);
    auto screen = [&](size_t colour, int order, SceneObject* parent) -> SceneObject& {
      SceneObject& object = Box(colours.at(colour).first.c_str(), {0, 0}, {200, 200}, parent);
      object.GetComponent<UIImage>()->SetColor(colours.at(colour).second);
      object.AddComponent<Canvas>().SetSortOrder(order);
      return object;
    };
    SceneObject& main = screen(0, 0, nullptr);
    SceneObject& window = screen(1, 5, nullptr);
    SceneObject& fly = screen(3, test.order, &main);
    fly.GetComponent<Canvas>()->SetOverrideSorting(test.overrideSorting);
    // At half size it is still centred, so it lies under the ray sent through the middle like the
    // other boxes.
    fly.SetLocalScale({0.5f, 0.5f, 1});
    auto& other = m_Scene.Create("OtherRoot").AddComponent<Canvas>();
    other.SetSortOrder(3);
    screen(2, 0, &other.Object());

    DrawList list = RenderPipeline::Build();
    std::string drawn;
    for (const DrawItem& item : list.passes.back().transparent) {
      const std::vector<Color32>& vertices = item.mesh->Colors();
      // Each box is one quad of four vertices, so a step of four reads each box once, even when
      // several were merged into one mesh.
      for (size_t v = 0; v < vertices.size(); v += 4) {
        for (const auto& [key, colour] : colours) {
          if (vertices[v] == Color32::From(colour)) drawn += (drawn.empty() ? "" : " ") + key;
        }
      }
    }
    EXPECT_EQ(drawn, test.drawn);
    // The word after the last space, for instance "fly" in "main window other fly".
    const std::string last = test.drawn.substr(test.drawn.rfind(' ') + 1);
    SceneObject* hit = EventSystem::Raycast(OnScreen({0, 0})).object.Get();
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->Name(), last) << "the ray meets first what is drawn last";

    // The next case makes objects with the same names in the same places, so these must be gone by
    // then. Fly goes with main, and the box under the second root goes with that root.
    m_Scene.DestroyImmediate(main);
    m_Scene.DestroyImmediate(window);
    m_Scene.DestroyImmediate(other.Object());
  }
}

// What sorts on its own still fades with the groups above it and goes when its screen goes.
TEST_F(CanvasTest, ACanvasThatSortsOnItsOwnFadesAndHidesWithItsScreen) {
  SceneObject& main = Box("Main", {0, 0}, {200, 200});
  main.AddComponent<Canvas>();
  main.AddComponent<CanvasGroup>().SetAlpha(0.5f);
  SceneObject& fly = Box("Fly", {0, 0}, {50, 50}, &main);
  fly.GetComponent<UIImage>()->SetColor({1, 0, 0, 1});
  auto& canvas = fly.AddComponent<Canvas>();
  canvas.SetOverrideSorting(true);
  canvas.SetSortOrder(100);
  DrawList list = RenderPipeline::Build();
  const std::vector<DrawItem>& items = list.passes.back().transparent;
  ASSERT_EQ(items.size(), 2u) << "the screen's draw, then the one that sorts on its own";
  EXPECT_EQ(items[1].sortOrder, 100);
  EXPECT_EQ(items[1].mesh->Colors().at(0), Color32::From({1, 0, 0, 0.5f}));
  // Four vertices are one quad, that of main itself; eight would mean that fly was drawn twice.
  EXPECT_EQ(items[0].mesh->VertexCount(), 4) << "the screen no longer draws it";

  main.SetActive(false);
  list = RenderPipeline::Build();
  // With nothing to draw, the list may have no pass at all or a last pass without items; both are
  // accepted.
  EXPECT_TRUE(list.passes.empty() || list.passes.back().transparent.empty());
  EXPECT_FALSE(EventSystem::Raycast(OnScreen({0, 0})).IsValid());
}

// What a canvas's batches hold, item by item: enough to tell two builds apart.
struct BuiltItem {
  // Compared by address only, and it does not keep the material alive.
  const Material* material = nullptr;
  std::optional<PixelRect> clip;
  // These vectors are copies of the mesh's data, so a snapshot stays as it was when the canvas
  // later remakes its meshes.
  std::vector<glm::vec3> vertices;
  std::vector<Color32> colors;
  std::vector<glm::vec2> uvs;
  std::vector<uint32_t> indices;
  bool operator==(const BuiltItem&) const = default;
};

// Takes the items in draw order, so two snapshots also differ when the same things are drawn in
// another order. A list without passes gives an empty snapshot.
std::vector<BuiltItem> Built(const DrawList& list) {
  std::vector<BuiltItem> built;
  if (list.passes.empty()) return built;
  for (const DrawItem& item : list.passes.back().transparent) {
    built.push_back({item.material.get(), item.clip, item.mesh->Vertices(), item.mesh->Colors(),
                     item.mesh->UVs(), item.mesh->Indices(0)});
  }
  return built;
}

// Darkens what it touches by a share, as a game's gradient or shine would; its owner says when it changed.
struct DimEffect : Component, MeshEffect {
  void OnEnable() override { MarkGraphicsDirty(Object()); }
  void OnDisable() override { MarkGraphicsDirty(Object()); }
  // Scales red, green and blue and leaves alpha alone: white at a share of 0.5 becomes (0.5, 0.5,
  // 0.5, 1). It works on the quads in place, so running it twice over the same quads would darken
  // them twice.
  void ModifyQuads(std::vector<UIQuad>& quads) override {
    for (UIQuad& quad : quads) {
      for (Color& color : quad.colors)
        color = Color(color.r * m_Share, color.g * m_Share, color.b * m_Share, color.a);
    }
  }
  // Marking the graphics dirty is what gets ModifyQuads run again; writing m_Share directly would
  // leave the old quads on screen.
  void SetShare(float share) {
    m_Share = share;
    MarkGraphicsDirty(Object());
  }
  float m_Share = 0.5f;
};
TORV_COMPONENT(DimEffect);

// A screen with a bit of everything a canvas draws: a window with a group, a masked scrolling list of
// rows, a timer bar, a counter, icons in a row.
class CanvasRebuildTest : public CanvasFixture {
 protected:
  void SetUp() override {
    CanvasFixture::SetUp();
    // Installed before the first label is made, so all text in the scene is measured and drawn
    // with blocks of known size.
    InstallTextRasterizer(&BlockText);
    m_Icon = Sprite::Whole(SolidTexture(32, 32));
    m_Other = Sprite::Whole(SolidTexture(16, 16));
    SceneObject& window = Box("Window", {0, 0}, {600, 400});
    m_Group = &window.AddComponent<CanvasGroup>();
    m_Title = &AddLabel(window, "Title", {0, 170}, "Harbour");
    m_Bar = Box("Bar", {0, 120}, {400, 20}, &window).GetComponent<UIImage>();
    m_Bar->SetSprite(m_Icon);
    m_Bar->SetType(ImageType::eFilled);
    // 0.3 of the 400-wide bar is 120. The unchanged-canvas test sets this same value again, and
    // the change test goes to 0.31, a step of only 4 units.
    m_Bar->SetFillAmount(0.3f);
    m_Counter = &AddLabel(window, "Counter", {0, 90}, "12");
    SceneObject& icons = Box("Icons", {0, 40}, {500, 40}, &window);
    icons.AddComponent<RowLayout>().SetGap(8);
    for (int i = 0; i < 4; ++i)
      Box("Icon", {0, 0}, {32, 32}, &icons).GetComponent<UIImage>()->SetSprite(m_Icon);
    // Icon 0 also gives the tests their way to the row, through its parent.
    m_Icon0 = icons.Child(0).GetComponent<UIImage>();
    SceneObject& view = Box("View", {0, -90}, {500, 200}, &window);
    view.AddComponent<Mask>();
    m_View = &view;
    SceneObject& content = Box("Content", {0, 0}, {480, 600}, &view);
    m_Scroll = &view.AddComponent<ScrollRect>();
    m_Scroll->SetContent(content.GetComponent<RectTransform>());
    m_Scroll->SetHorizontal(false);
    for (int i = 0; i < 6; ++i) {
      // Rows 90 high at steps of 100, from 250 down to -250, fill the 600-high content; the view
      // is 200 high, so most of them lie outside the mask.
      SceneObject& row = Box("Row", {0, 250.0f - i * 100}, {460, 90}, &content);
      AddLabel(row, "Name", {0, 0}, "Row " + std::to_string(i));
    }
    // Sits on the title alone, so its settings must show there without remaking other labels.
    m_Effect = &m_Title->Object().AddComponent<DimEffect>();
  }
  void TearDown() override {
    // The rasterizer is set through a free function, not on the fixture, so it is taken out again
    // for the tests that follow.
    InstallTextRasterizer(nullptr);
    CanvasFixture::TearDown();
  }

  // The label is no raycast target, so text does not come between a pointer and the graphics below
  // it.
  Label& AddLabel(SceneObject& parent, const char* name, Vec2 at, std::string text) {
    SceneObject& object = m_Scene.Create(name, &parent);
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetSizeDelta({300, 30});
    rect.SetAnchoredPosition(at);
    auto& label = object.AddComponent<Label>();
    label.SetFontSize(20);
    label.SetText(std::move(text));
    label.SetRaycastTarget(false);
    return label;
  }

  // What the canvas draws when every graphic makes its quads anew and the canvas its meshes.
  std::vector<BuiltItem> FromScratch() {
    for (Graphic* graphic : m_Canvas->Object().GetComponentsInChildren<Graphic>(true))
      graphic->SetVerticesDirty();
    return Built(RenderPipeline::Build());
  }

  std::shared_ptr<Sprite> m_Icon, m_Other;
  CanvasGroup* m_Group = nullptr;
  Label* m_Title = nullptr;
  Label* m_Counter = nullptr;
  UIImage* m_Bar = nullptr;
  UIImage* m_Icon0 = nullptr;
  SceneObject* m_View = nullptr;
  ScrollRect* m_Scroll = nullptr;
  DimEffect* m_Effect = nullptr;

  // Makes one opaque block 10 pixels wide per byte and as high as the font size, so "Harbour" at
  // 20 is 70 x 20. Widths go by bytes, so a character of two bytes counts double, and an empty
  // text gives an image without pixels.
  static std::optional<Image> BlockText(std::string_view utf8, int pixelSize) {
    Image image;
    image.width = static_cast<int>(utf8.size()) * 10;
    image.height = pixelSize;
    image.rgba.assign(static_cast<size_t>(image.width) * image.height * 4, 255);
    return image;
  }
};

// Between two frames one thing changes, as a tween, a timer, a counter or a player would change it; the
// very next build draws what a canvas built from nothing draws, and differs from the frame before.
TEST_F(CanvasRebuildTest, EachKindOfChangeShowsInTheFrameItHappens) {
  struct Case {
    const char* what;
    std::function<void()> change;
  };
  auto rect = [](Component* on) -> RectTransform& { return *on->Object().GetComponent<RectTransform>(); };
  // The cases build on each other: a label is hidden and then shown, and the state left by one is
  // the start of the next. A new case has to make a visible difference to the scene as it stands
  // at its place in the list.
  const std::vector<Case> cases{
      {"a counter's text", [&] { m_Counter->SetText("13"); }},
      {"a label's colour",
       [&] {
         m_Title->SetColor({1, 0.8f, 0, 1});
       }},
      {"a label's font size, laid out again", [&] { m_Title->SetFontSize(26); }},
      {"a label's outline",
       [&] {
         // Turns the outline on for the counter, which later has to carry it through being hidden
         // and shown.
         m_Counter->SetOutline(true, {0, 0, 0, 1}, 2);
       }},
      {"a label's alignment", [&] { m_Title->SetAlignment(TextAnchor::eMiddleLeft); }},
      {"an image's colour",
       [&] {
         m_Icon0->SetColor({0, 1, 0, 1});
       }},
      {"an image's sprite", [&] { m_Icon0->SetSprite(m_Other); }},
      {"a timer bar's fill", [&] { m_Bar->SetFillAmount(0.31f); }},
      {"a radial fill", [&] { m_Bar->SetFillMethod(FillMethod::eRadial360); }},
      {"a fill's field, from a clip",
       [&] { SetClipProperty(m_Bar->Object(), "UIImage.m_FillAmount", 0.8f); }},
      {"a size, laid out again",
       [&] {
         rect(m_Bar).SetSizeDelta({420, 20});
       }},
      {"a row's gap, laid out again",
       [&] { m_Icon0->Object().Parent()->GetComponent<RowLayout>()->SetGap(20); }},
      {"a move of a parent",
       [&] {
         // Only the row is moved; its icons' own positions stay the same, yet their vertices on
         // the canvas must follow.
         m_Icon0->Object().Parent()->SetLocalPosition({10, 40, 0});
       }},
      {"a turn",
       [&] {
         m_Title->Object().SetLocalEulerAngles({0, 0, 5});
       }},
      {"a scale, as a pop-in",
       [&] {
         // The group sits on the window, which holds everything else in the scene, so the whole
         // canvas has to follow this scale.
         m_Group->Object().SetLocalScale({0.9f, 0.9f, 1});
       }},
      {"a scroll",
       [&] {
         m_Scroll->SetNormalizedPosition({0, 0.4f});
       }},
      {"a mask moved",
       [&] {
         // The scroll rectangle and the mask sit on the same object, so lowering it from 200 to
         // 150 narrows the clip of the rows.
         rect(m_Scroll).SetSizeDelta({500, 150});
       }},
      {"a group's fade", [&] { m_Group->SetAlpha(0.6f); }},
      {"something hidden", [&] { m_Counter->Object().SetActive(false); }},
      {"something shown", [&] { m_Counter->Object().SetActive(true); }},
      {"a graphic switched off", [&] { m_Icon0->SetEnabled(false); }},
      {"added",
       [&] {
         Box("Badge", {250, 170}, {20, 20}, &m_Group->Object());
       }},
      {"a sibling order", [&] { m_Group->Object().Child(0).SetAsLastSibling(); }},
      {"a state tint",
       [&] {
         // A tint set apart from the image's own colour, so it must change the vertex colours
         // without SetColor being called.
         m_Bar->SetStateTint({0.8f, 0.8f, 0.8f, 1});
       }},
      {"a gradient",
       [&] {
         m_Bar->SetGradient(std::pair{Color(1, 0, 0, 1), Color(0, 0, 1, 1)});
       }},
      {"grey", [&] { m_Bar->SetGray(true); }},
      {"an effect's setting", [&] { m_Effect->SetShare(0.25f); }},
      {"an effect switched off", [&] { m_Effect->SetEnabled(false); }},
      {"a sprite's pixels drawn anew",
       [&] {
         // The image keeps its size of 32 x 32 and the vertices have no reason to move. BuiltItem
         // holds no pixels either, so the change counts as shown only if it alters something it
         // does hold, such as the uvs.
         Image pixels;
         pixels.width = pixels.height = 32;
         pixels.rgba.assign(32 * 32 * 4, 90);
         m_Icon->texture->SetPixels(std::move(pixels));
       }},
  };
  std::vector<BuiltItem> before = Built(RenderPipeline::Build());
  for (const Case& test : cases) {
    SCOPED_TRACE(test.what);
    test.change();
    // Read after the change and before the build, so the one extra mesh build belongs to this
    // frame.
    const int64_t builds = m_Canvas->MeshBuildCount();
    // Kept in a variable before FromScratch runs, since that dirties the graphics and would hide
    // anything the incremental build had missed.
    std::vector<BuiltItem> now = Built(RenderPipeline::Build());
    EXPECT_NE(now, before) << "the change shows";
    EXPECT_EQ(m_Canvas->MeshBuildCount(), builds + 1);
    EXPECT_EQ(now, FromScratch()) << "as drawn from nothing";
    // Built again after FromScratch instead of copied from now, so a case that failed does not
    // hand its wrong frame on to the next comparison.
    before = Built(RenderPipeline::Build());
  }
}

TEST_F(CanvasRebuildTest, AnUnchangedCanvasIsDrawnAgainAsItStandsAndAChangeRemakesOnlyWhatChanged) {
  DrawList first = RenderPipeline::Build();
  std::vector<BuiltItem> built = Built(first);
  ASSERT_FALSE(built.empty());
  // The versions pair up with the draws by index, which works because an unchanged canvas gives
  // the same draws in the same order.
  std::vector<uint64_t> versions;
  for (const DrawItem& item : first.passes.back().transparent)
    versions.push_back(item.mesh->Version());
  std::vector<Graphic*> graphics = m_Canvas->Object().GetComponentsInChildren<Graphic>();
  std::vector<int64_t> populated;
  for (Graphic* graphic : graphics)
    populated.push_back(graphic->PopulateCount());
  const int64_t builds = m_Canvas->MeshBuildCount();

  // Frames go by, the pointer is asked about, setters are called with what is there already.
  for (int frame = 0; frame < 3; ++frame) {
    MoveTo(OnScreen({10.0f * frame, 0}));
    // Each value is the one the scene already has, from SetUp or as the components start out, so
    // the setters must notice that nothing changes and leave the canvas clean.
    m_Counter->SetText("12");
    m_Bar->SetFillAmount(0.3f);
    m_Icon0->SetColor(Color::White());
    m_Title->SetOutline(false);
    m_Group->SetAlpha(1);
    DrawList list = RenderPipeline::Build();
    EXPECT_EQ(Built(list), built);
    for (size_t i = 0; i < list.passes.back().transparent.size(); ++i)
      EXPECT_EQ(list.passes.back().transparent[i].mesh->Version(), versions[i])
          << "nothing is uploaded again";
  }
  EXPECT_EQ(m_Canvas->MeshBuildCount(), builds);
  for (size_t i = 0; i < graphics.size(); ++i)
    EXPECT_EQ(graphics[i]->PopulateCount(), populated[i]) << graphics[i]->Object().Path();

  // A counter ticks: its quads are made again, no one else's; a move alone makes no quads at all.
  m_Counter->SetText("11");
  // The text and the move come before a single build: both must be served by one mesh build, and
  // only the text may cost a graphic new quads.
  m_Icon0->Object().Parent()->SetLocalPosition({0, 60, 0});
  RenderPipeline::Build();
  EXPECT_EQ(m_Canvas->MeshBuildCount(), builds + 1);
  for (size_t i = 0; i < graphics.size(); ++i) {
    // The counter is recognised by its address; each other graphic, the moved icons included, must
    // keep its old count.
    EXPECT_EQ(graphics[i]->PopulateCount(), populated[i] + (graphics[i] == m_Counter ? 1 : 0))
        << graphics[i]->Object().Path();
  }
}

// A graphic that is not drawn lets go of atlas pages that were dropped, rather than keeping them alive.
TEST_F(CanvasRebuildTest, AHiddenGraphicLetsGoOfDroppedAtlasPages) {
  RenderPipeline::Build();
  // A weak pointer watches the page without keeping it alive, so it expires once the last graphic
  // or draw has let go.
  std::weak_ptr<Texture> page = UIAtlas::WhitePage();
  // Alpha 0 leaves the graphics active but not drawn. The order matters: they are built once as
  // hidden, then the atlas drops its pages, and the next build is where graphics that are not
  // drawn must release theirs.
  m_Group->SetAlpha(0);
  RenderPipeline::Build();
  UIAtlas::Clear();
  RenderPipeline::Build();
  EXPECT_TRUE(page.expired());
  m_Group->SetAlpha(1);
  EXPECT_EQ(Built(RenderPipeline::Build()), FromScratch()) << "shown again, on the new pages";
}

}  // namespace
}  // namespace engine
