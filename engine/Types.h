// Small value types of the platform layer: points, sizes, rectangles, colours, 2-D transforms.
#pragma once
#include <cstdint>

namespace eng {

// A point or vector in points (pixels); y grows upward unless a call says "view".
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;
    Vec2() = default;
    Vec2(float ax, float ay) : x(ax), y(ay) {}
};

// A width and height in points.
struct Size {
    float width = 0.0f;
    float height = 0.0f;
    Size() = default;
    Size(float w, float h) : width(w), height(h) {}
};

// An axis-aligned rectangle: origin (x, y) and size (w, h).
struct Rect {
    float x = 0.0f, y = 0.0f, w = 0.0f, h = 0.0f;
    Rect() = default;
    Rect(float ax, float ay, float aw, float ah) : x(ax), y(ay), w(aw), h(ah) {}
    // True when the point lies inside or on the lower/left edges.
    bool contains(const Vec2& p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
};

// An RGB colour, 0..255 per channel (a tint multiplied into textures).
struct Rgb {
    uint8_t r = 255, g = 255, b = 255;
    Rgb() = default;
    Rgb(uint8_t ar, uint8_t ag, uint8_t ab) : r(ar), g(ag), b(ab) {}
};

// An RGBA colour, 0..255 per channel.
struct Rgba {
    uint8_t r = 255, g = 255, b = 255, a = 255;
    Rgba() = default;
    Rgba(uint8_t ar, uint8_t ag, uint8_t ab, uint8_t aa) : r(ar), g(ag), b(ab), a(aa) {}
};

// A 2-D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;
    // Applies the transform to a point.
    Vec2 apply(const Vec2& p) const { return Vec2(a * p.x + c * p.y + tx, b * p.x + d * p.y + ty); }
    // Returns this * other (other applied first).
    Affine operator*(const Affine& o) const {
        Affine r;
        r.a = a * o.a + c * o.b;
        r.b = b * o.a + d * o.b;
        r.c = a * o.c + c * o.d;
        r.d = b * o.c + d * o.d;
        r.tx = a * o.tx + c * o.ty + tx;
        r.ty = b * o.tx + d * o.ty + ty;
        return r;
    }
    // The inverse transform (identity when singular).
    Affine inverse() const {
        float det = a * d - b * c;
        if (det == 0.0f) return Affine();
        Affine r;
        r.a = d / det;
        r.b = -b / det;
        r.c = -c / det;
        r.d = a / det;
        r.tx = -(r.a * tx + r.c * ty);
        r.ty = -(r.b * tx + r.d * ty);
        return r;
    }
};

}  // namespace eng
