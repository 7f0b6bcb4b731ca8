/*
 * Checks region handles and the clipping they impose on a device context by painting and looking
 * at which pixels changed. The fixture supplies the context and the surface behind it; a test
 * selects or edits a clip, fills the area and reads back the painted bounds or pixel count. The
 * region arithmetic is checked without painting, through return codes and bounding boxes. Regions
 * made by a test are deleted by that test.
 */
#include "support/GdiTestSupport.h"
#include "support/SameRect.h"

namespace {

class RegionsTest : public gdi_test::SurfaceTest {};

RECT BoxOf(HRGN region) {
    // Only GetRgnBox fills the box, so the region must be a live handle.
    RECT box;
    GetRgnBox(region, &box);
    return box;
}

using testing_support::SameRect;

TEST_F(RegionsTest, SelectClipRgn_TheWholeWindowValueIsAnErrorAndKeepsTheClip) {
    HRGN clip = CreateRectRgn(0, 0, 10, 10);
    ASSERT_EQ(SelectClipRgn(dc_, clip), SIMPLEREGION);

    // The value 1 stands for the whole window in WM_NCPAINT, but it is no region object, so
    // selecting it must fail.
    auto* wholeWindow = reinterpret_cast<HRGN>(std::uintptr_t{1});
    EXPECT_EQ(SelectClipRgn(dc_, wholeWindow), ERROR);

    Fill(dc_, 0, 0, 100, 40, RGB(255, 0, 0));
    // The fill covers far more than the clip, so these bounds prove the earlier 10 by 10 clip
    // survived the failed call.
    EXPECT_EQ(PaintedBounds(), QRect(0, 0, 10, 10));
    DeleteObject(clip);
}

TEST_F(RegionsTest, SelectClipRgn_KeepsACopySoTheRegionCanBeDeleted) {
    HRGN clip = CreateRectRgn(5, 5, 15, 15);
    SelectClipRgn(dc_, clip);
    ASSERT_TRUE(DeleteObject(clip));

    Fill(dc_, 0, 0, 100, 40, RGB(255, 0, 0));
    EXPECT_EQ(PaintedBounds(), QRect(5, 5, 10, 10));

    // A null region removes the clip, so the same fill now reaches the entire surface.
    EXPECT_EQ(SelectClipRgn(dc_, nullptr), SIMPLEREGION);
    Fill(dc_, 0, 0, 100, 40, RGB(255, 0, 0));
    EXPECT_EQ(PaintedBounds(), surface_.rect());
}

TEST_F(RegionsTest, ExcludeClipRect_KeepsPaintingOutOfTheRectangle) {
    // No clip was set, so the hole is cut from the whole surface; what is left is no single
    // rectangle, hence COMPLEXREGION.
    EXPECT_EQ(ExcludeClipRect(dc_, 20, 10, 30, 20), COMPLEXREGION);

    Fill(dc_, 0, 0, 100, 40, RGB(0, 255, 0));

    EXPECT_EQ(PaintedPixels(QRect(20, 10, 10, 10)), 0);
    EXPECT_EQ(PaintedPixels(surface_.rect()), 100 * 40 - 10 * 10);
    EXPECT_EQ(GetPixel(dc_, 25, 15), CLR_INVALID);
}

TEST_F(RegionsTest, ClipSequence_ScreenRegionLessTheBarComesBackInScreenCoordinates) {
    // A window at screen position (300, 200), 100 by 40, with a bar at the
    // top in window coordinates, as non-client painting does it.
    const RECT window{300, 200, 400, 240};
    const RECT bar{4, 4, 96, 22};
    HRGN region = CreateRectRgnIndirect(&window);
    ASSERT_EQ(SelectClipRgn(dc_, region), SIMPLEREGION);

    // The bar is in window coordinates, so the clip moves there first: (300, 200) becomes (0, 0).
    // Cutting before this shift would miss the clip altogether. The opposite shift afterwards
    // restores screen coordinates.
    OffsetClipRgn(dc_, -window.left, -window.top);
    ExcludeClipRect(dc_, bar.left, bar.top, bar.right, bar.bottom);
    OffsetClipRgn(dc_, window.left, window.top);
    // The region handle is reused as the destination: its old rectangle is overwritten with the
    // current clip.
    ASSERT_EQ(GetClipRgn(dc_, region), 1);

    HRGN expected = CreateRectRgnIndirect(&window);
    HRGN barOnScreen = CreateRectRgn(304, 204, 396, 222);
    ASSERT_EQ(CombineRgn(expected, expected, barOnScreen, RGN_DIFF), COMPLEXREGION);
    EXPECT_TRUE(EqualRgn(region, expected));
    // (304, 204) is the first pixel of the hole and (303, 204) its left neighbour, so an offset
    // wrong by one pixel is caught.
    EXPECT_FALSE(PtInRegion(region, 304, 204));
    EXPECT_TRUE(PtInRegion(region, 303, 204));
    // The hole touches no edge of the window, so the bounding box stays the full window.
    EXPECT_TRUE(SameRect(BoxOf(region), window));
    for (HRGN made : {region, expected, barOnScreen}) EXPECT_TRUE(DeleteObject(made));
}

TEST_F(RegionsTest, GetClipRgn_WithoutAClipReportsNoneAndLeavesTheRegion) {
    HRGN region = CreateRectRgn(1, 2, 3, 4);

    EXPECT_EQ(GetClipRgn(dc_, region), 0);
    EXPECT_TRUE(SameRect(BoxOf(region), RECT{1, 2, 3, 4}));
    EXPECT_EQ(GetClipRgn(dc_, reinterpret_cast<HRGN>(std::uintptr_t{1})), -1);
    DeleteObject(region);
}

TEST_F(RegionsTest, OffsetClipRgn_MovesWherePaintingLands) {
    HRGN clip = CreateRectRgn(0, 0, 10, 10);
    SelectClipRgn(dc_, clip);
    DeleteObject(clip);

    // This moves the clip, not the drawing: 0..10 becomes 30..40 across and 5..15 down.
    OffsetClipRgn(dc_, 30, 5);
    Fill(dc_, 0, 0, 100, 40, RGB(0, 0, 255));

    EXPECT_EQ(PaintedBounds(), QRect(30, 5, 10, 10));
}

struct CombineCase {
    const char* name;
    int mode;
    int expectedComplexity;
    RECT expectedBox;
};

class CombineRgnTest : public ::testing::TestWithParam<CombineCase> {};

TEST_P(CombineRgnTest, CombinesTwoOverlappingSquares) {
    const CombineCase& c = GetParam();
    HRGN first = CreateRectRgn(0, 0, 10, 10);
    HRGN second = CreateRectRgn(5, 5, 15, 15);
    // CombineRgn needs an existing region as its destination, so an empty one is made first.
    HRGN result = CreateRectRgn(0, 0, 0, 0);

    EXPECT_EQ(CombineRgn(result, first, second, c.mode), c.expectedComplexity);
    RECT box = BoxOf(result);
    EXPECT_TRUE(SameRect(box, c.expectedBox))
        << box.left << "," << box.top << "," << box.right << "," << box.bottom;
    for (HRGN made : {first, second, result}) DeleteObject(made);
}

// The squares share 5..10 on both axes. Diff leaves an L shape whose box is still that of the
// first square, and Copy ignores the second. The unknown mode fails and the result keeps its empty
// box. The names become test name suffixes, so they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Modes, CombineRgnTest,
    ::testing::Values(CombineCase{"And", RGN_AND, SIMPLEREGION, {5, 5, 10, 10}},
                      CombineCase{"Or", RGN_OR, COMPLEXREGION, {0, 0, 15, 15}},
                      CombineCase{"Xor", RGN_XOR, COMPLEXREGION, {0, 0, 15, 15}},
                      CombineCase{"Diff", RGN_DIFF, COMPLEXREGION, {0, 0, 10, 10}},
                      CombineCase{"Copy", RGN_COPY, SIMPLEREGION, {0, 0, 10, 10}},
                      CombineCase{"UnknownMode", 99, ERROR, {0, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<CombineCase>& info) { return std::string(info.param.name); });

TEST(RegionTest, WindowLayerSeesTheShapeOfALiveRegionOnly) {
    QRegion shape = QRegion(0, 0, 10, 10).united(QRegion(20, 0, 5, 5));
    HRGN region = platform::CreateRegionFrom(shape);

    EXPECT_EQ(platform::RegionShape(region), shape);
    EXPECT_EQ(platform::RegionShape(reinterpret_cast<HRGN>(std::uintptr_t{1})), std::nullopt);
    DeleteObject(region);
    // The handle value is unchanged, but once deleted it no longer yields a shape.
    EXPECT_EQ(platform::RegionShape(region), std::nullopt);
}

TEST(RegionTest, EmptyRegionHasNoBoxAndReversedCornersAreNormalised) {
    // Left equals right, so the region has no area despite its height of 4.
    HRGN empty = CreateRectRgn(5, 5, 5, 9);
    HRGN reversed = CreateRectRgn(10, 8, 2, 1);
    RECT box;

    EXPECT_EQ(GetRgnBox(empty, &box), NULLREGION);
    EXPECT_TRUE(SameRect(box, RECT{}));
    EXPECT_EQ(GetRgnBox(reversed, &box), SIMPLEREGION);
    EXPECT_TRUE(SameRect(box, RECT{2, 1, 10, 8}));
    DeleteObject(empty);
    DeleteObject(reversed);
}

}  // namespace
