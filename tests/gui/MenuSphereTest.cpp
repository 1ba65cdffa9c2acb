// Dragging the menu sphere, clicking it, and the orbit that follows it.
#include "tests/steps/KeloSession.h"

namespace kelo::test {
namespace {

using namespace driver;

using MenuSphereMouse = KeloSession;

TEST_F(MenuSphereMouse, DragMovesByTheCursorOffsetAndPausesTheOrbit) {
    startKelo();
    const RECT start = menuRect();
    const POINT from = menuCentre();
    const POINT to = {from.x - 300, from.y + 200};

    // Pressed and dragged: the orbit keeps its step and follows the sphere.
    ASSERT_TRUE(pressAndDrag(menu_, from, to));
    const int held = orbitStep(orbit_, menu_);
    EXPECT_NE(held, -1) << "the orbit did not follow the menu sphere";
    Sleep(400);
    EXPECT_EQ(orbitStep(orbit_, menu_), held) << "the orbit turned while the sphere was pressed";
    mouseUp(Button::Left);

    const RECT end = menuRect();
    EXPECT_EQ(end.left, start.left - 300);
    EXPECT_EQ(end.top, start.top + 200);
    EXPECT_TRUE(noPopupMenuComes()) << "a drag opened the menu";
    // Released: the orbit turns again.
    EXPECT_TRUE(waitUntil([&] { return orbitStep(orbit_, menu_) != held; }, 1000));
}

TEST_F(MenuSphereMouse, ClickOpensTheMainMenuUpwardsFromTheCursor) {
    startKelo();
    // Move the sphere where the menu has room on its right.
    dragSphere(menu_, menuCentre(), {300, 500});
    click(300, 500);
    HWND popup = waitPopupMenu();
    ASSERT_NE(popup, nullptr);
    const RECT r = windowRect(popup);
    EXPECT_EQ(r.left, 300);
    EXPECT_EQ(r.bottom, 500);
    keyTap(VK_ESCAPE);
    EXPECT_TRUE(waitNoPopupMenu());
}

TEST_F(MenuSphereMouse, SecondClickClosesTheOpenMenuAndTheThirdOpensIt) {
    startKelo();
    const POINT c = menuCentre();
    click(c.x, c.y);
    ASSERT_NE(waitPopupMenu(), nullptr);
    click(c.x, c.y);
    EXPECT_TRUE(waitNoPopupMenu());
    EXPECT_TRUE(noPopupMenuComes()) << "the second click opened the menu again";
    click(c.x, c.y);
    EXPECT_NE(waitPopupMenu(), nullptr) << "the third click did not open the menu";
    keyTap(VK_ESCAPE);
}

}  // namespace
}  // namespace kelo::test
