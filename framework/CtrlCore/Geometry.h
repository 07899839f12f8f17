// Sizes, points and rectangles in pixels.
#pragma once

namespace Upp {

struct Size {
    int cx = 0;
    int cy = 0;

    constexpr Size() = default;
    constexpr Size(int width, int height) : cx(width), cy(height) {}
    // Compared member by member, cx and then cy.
    friend constexpr bool operator==(const Size&, const Size&) = default;
};

struct Point {
    int x = 0;
    int y = 0;

    constexpr Point() = default;
    constexpr Point(int px, int py) : x(px), y(py) {}
    friend constexpr bool operator==(const Point&, const Point&) = default;
};

// Right and bottom lie just outside the rectangle.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    constexpr Rect() = default;
    constexpr Rect(int l, int t, int r, int b) : left(l), top(t), right(r), bottom(b) {}
    // Placed at the origin: Rect(Size(30, 20)) is 0, 0, 30, 20.
    constexpr Rect(Size size) : right(size.cx), bottom(size.cy) {}

    // Since right and bottom are exclusive, Rect(10, 5, 40, 25) is 30 wide and 20 high; a right
    // edge left of the left edge gives a negative width.
    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr Size GetSize() const { return {Width(), Height()}; }
    constexpr Point TopLeft() const { return {left, top}; }
    // Equal only when all four edges match.
    friend constexpr bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace Upp
