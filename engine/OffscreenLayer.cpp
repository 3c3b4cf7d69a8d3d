// The off-screen layer: children drawn small over transparent black, composited premultiplied.
#include "OffscreenLayer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "Director.h"
#include "Draw.h"
#include "DrawState.h"

namespace eng {

namespace {
std::vector<OffscreenLayer*>& liveLayers() {
    static std::vector<OffscreenLayer*> layers;
    return layers;
}
}  // namespace

OffscreenLayer* OffscreenLayer::create(int divisor) { return createNode<OffscreenLayer>(divisor); }

OffscreenLayer::~OffscreenLayer() {
    auto& v = liveLayers();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
    if (m_target) m_target->release();
}

bool OffscreenLayer::init(int divisor) {
    m_divisor = std::max(1, divisor);
    liveLayers().push_back(this);
    return Node::init();
}

void OffscreenLayer::prepareAll() {
    if (draw::plainDrawing() || !draw::renderer()) return;
    for (OffscreenLayer* l : liveLayers()) {
        l->m_prepared = false;
        bool shows = l->isRunning() && !l->m_unsupported;
        for (const Node* n = l; shows && n; n = n->getParent()) shows = n->isVisible();
        if (shows) l->m_prepared = l->render(l->nodeToWorldTransform());
    }
}

void OffscreenLayer::visit() {
    m_composited = 0.0f;
    if (!m_visible) return;
    m_worldCache = m_parent ? m_parent->visitTransform() * nodeToParentTransform() : nodeToParentTransform();
    if (draw::plainDrawing() || !draw::renderer() || m_unsupported) {
        Node::visit();
        return;
    }
    // Drawn ahead by the frame (so the window's drawing is not split by a change of target), or
    // now when visited outside a frame, as for a screenshot.
    const bool ready = m_prepared;
    m_prepared = false;
    if (!ready && !render(m_worldCache)) {
        if (m_unsupported) Node::visit();
        return;
    }
    composite();
}

bool OffscreenLayer::render(const Affine& world) {
    m_shown.clear();
    // What can show: the bounds of each child with something to draw, in whole off-screen
    // pixels, within the target.
    const float W = (float)draw::targetWidth(), H = (float)draw::targetHeight();
    const float d = (float)m_divisor;
    std::vector<Rect>& shown = m_shown;
    const std::vector<Node*>& kids = getChildren();
    for (const Node* c : kids) {
        if (!c->isVisible() || c->getOpacity() == 0) continue;
        float x0 = 0.0f, y0 = 0.0f, x1 = W, y1 = H;
        if (c->getChildrenCount() == 0) {
            Affine t = world * c->nodeToParentTransform();
            const Size& s = c->getContentSize();
            const Vec2 corners[4] = {t.apply(Vec2(0, 0)), t.apply(Vec2(s.width, 0)), t.apply(Vec2(s.width, s.height)),
                                     t.apply(Vec2(0, s.height))};
            x0 = x1 = corners[0].x;
            y0 = y1 = corners[0].y;
            for (const Vec2& p : corners) {
                x0 = std::min(x0, p.x);
                x1 = std::max(x1, p.x);
                y0 = std::min(y0, p.y);
                y1 = std::max(y1, p.y);
            }
        }
        x0 = std::max(0.0f, std::floor(x0 / d) * d);
        y0 = std::max(0.0f, std::floor(y0 / d) * d);
        x1 = std::min(W, std::ceil(x1 / d) * d);
        y1 = std::min(H, std::ceil(y1 / d) * d);
        if (x1 > x0 && y1 > y0) shown.push_back(Rect(x0, y0, x1 - x0, y1 - y0));
    }
    if (shown.empty()) return false;

    const int tw = (int)std::ceil(W / d), th = (int)std::ceil(H / d);
    if (m_target && (m_target->getPixelsWide() != tw || m_target->getPixelsHigh() != th ||
                     m_target->sdlTexture() == nullptr)) {
        m_target->release();
        m_target = nullptr;
    }
    if (!m_target) {
        SDL_Texture* t = SDL_CreateTexture(draw::renderer(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, tw, th);
        // A renderer without premultiplied blending (SDL's software one) draws the children
        // straight onto the window instead.
        const SDL_BlendMode premultiplied =
            SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                       SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
        if (t && SDL_SetTextureBlendMode(t, premultiplied) != 0) {
            SDL_DestroyTexture(t);
            t = nullptr;
            m_unsupported = true;
        }
        if (!t) return false;
        m_target = Texture::createWithSdlTexture(t, tw, th);
        m_target->retain();
        // What goes in here is soft (a sample differs from its neighbours by far less than a
        // step of a colour channel), so the nearest sample looks the same and costs a quarter.
        m_target->setLinearFilter(false);
        draw::setPremultiplied(m_target, true);
    }

    // The children see the window shrunk by the divisor, with its origin where the target's is.
    const Affine kept = m_worldCache;
    Affine shrink;
    shrink.a = shrink.d = 1.0f / d;
    shrink.ty = (float)th - H / d;
    m_worldCache = shrink * world;
    detail::pushTarget(m_target->sdlTexture(), tw, th);
    draw::clearTarget(Rgba(0, 0, 0, 0));
    std::vector<Node*> walk = kids;
    for (Node* c : walk) c->retain();
    for (Node* c : walk)
        if (c->getParent() == this) c->visit();
    for (Node* c : walk) c->release();
    detail::popTarget();
    m_worldCache = kept;
    return true;
}

void OffscreenLayer::composite() {
    const std::vector<Rect>& shown = m_shown;
    const float d = (float)m_divisor;
    const float H = (float)draw::targetHeight();
    const int th = m_target->getPixelsHigh();
    const float shiftY = (float)th - H / d;

    // The union of the shown rectangles as disjoint pieces (cells of the grid of their edges,
    // merged along rows), so each window pixel is composited once.
    std::vector<float> xs, ys;
    for (const Rect& r : shown) {
        xs.push_back(r.x);
        xs.push_back(r.x + r.w);
        ys.push_back(r.y);
        ys.push_back(r.y + r.h);
    }
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    auto covered = [&shown](float cx, float cy) {
        for (const Rect& r : shown)
            if (cx > r.x && cx < r.x + r.w && cy > r.y && cy < r.y + r.h) return true;
        return false;
    };
    m_composited = 0.0f;
    for (size_t j = 0; j + 1 < ys.size(); ++j) {
        const float cy = (ys[j] + ys[j + 1]) * 0.5f;
        for (size_t i = 0; i + 1 < xs.size();) {
            if (!covered((xs[i] + xs[i + 1]) * 0.5f, cy)) {
                ++i;
                continue;
            }
            size_t k = i + 1;
            while (k + 1 < xs.size() && covered((xs[k] + xs[k + 1]) * 0.5f, cy)) ++k;
            const Rect dest(xs[i], ys[j], xs[k] - xs[i], ys[j + 1] - ys[j]);
            // Target rows run top-down from the target's top, which stands at H / d + shrink.ty.
            const Rect src(dest.x / d, (float)th - (dest.y + dest.h) / d - shiftY, dest.w / d, dest.h / d);
            draw::texturedRect(m_target, src, Affine(), dest, Rgba(255, 255, 255, 255));
            m_composited += dest.w * dest.h;
            i = k;
        }
    }
}

}  // namespace eng
