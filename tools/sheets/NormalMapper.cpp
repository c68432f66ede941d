/*
 * Turns a gem's alpha channel into a normal map through a chain of whole-image stages. `build`
 * marks pixels as inside or outside, runs `transformLine` over the columns and then the rows to
 * get squared distances to the outside, and turns those into heights that are capped and blurred.
 * The slopes of that height field become the encoded normals. The working buffers carry a
 * one-pixel ring around the picture, so their indices are shifted by one against those of the gem
 * and the output.
 */
#include "tools/sheets/NormalMapper.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace sheets {

namespace {

// Marks a sample whose distance is still unknown. It has to be finite: two such samples subtract
// to 0 in `meet`, where infinities would give NaN and upset the comparisons.
constexpr float FAR = 1e20f;

// Squared distance transform along one line: the lower envelope of the parabolas rooted at
// every sample (exact Euclidean distances when run over columns, then rows).
void transformLine(const std::vector<float>& f, std::vector<float>& d, std::vector<int>& v,
                   std::vector<float>& z) {
    // `v` holds the roots of the parabolas on the envelope and `z[k]` the position from which
    // `v[k]` is the lowest, so `z` needs one element more than `f`. For f = 0, FAR, FAR, 0 the
    // envelope ends as the roots 0 and 3 meeting at 1.5, and `d` becomes 0, 1, 1, 0.
    const int n = static_cast<int>(f.size());
    auto at = [](auto& c, int i) -> auto& {
        return c[static_cast<std::size_t>(i)];
    };
    // Position where the parabolas rooted at q and p are equally high. The roots must differ,
    // which holds because p is always an earlier sample than q.
    auto meet = [&](int q, int p) {
        return ((at(f, q) + static_cast<float>(q) * q) - (at(f, p) + static_cast<float>(p) * p)) /
               (2.0f * static_cast<float>(q - p));
    };
    int k = 0;
    at(v, 0) = 0;
    at(z, 0) = -std::numeric_limits<float>::infinity();
    at(z, 1) = std::numeric_limits<float>::infinity();
    for (int q = 1; q < n; ++q) {
        float s = meet(q, at(v, k));
        // A parabola that is overtaken before its own stretch begins is hidden completely and
        // drops out. `z[0]` is minus infinity, which ends the loop before k can fall below 0.
        while (s <= at(z, k)) {
            --k;
            s = meet(q, at(v, k));
        }
        ++k;
        at(v, k) = q;
        at(z, k) = s;
        at(z, k + 1) = std::numeric_limits<float>::infinity();
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        // q only grows, so k never has to step back.
        while (at(z, k + 1) < static_cast<float>(q)) {
            ++k;
        }
        const int p = at(v, k);
        at(d, q) = static_cast<float>(q - p) * static_cast<float>(q - p) + at(f, p);
    }
}

}  // namespace

engine::Image NormalMapper::build(const engine::Image& gem, int scale, int facets) {
    const int w = gem.getWidth();
    const int h = gem.getHeight();
    if (w == 0 || h == 0 || scale <= 0) {
        return {};
    }
    // A ring of outside pixels around the image: the edge of the picture is an edge too.
    const int pw = w + 2;
    const int ph = h + 2;
    std::vector<float> dist(static_cast<std::size_t>(pw) * ph, 0.0f);
    const std::uint8_t* px = gem.getData();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool inside = px[(static_cast<std::size_t>(y) * w + x) * 4 + 3] >= 128;
            dist[static_cast<std::size_t>(y + 1) * pw + (x + 1)] = inside ? FAR : 0.0f;
        }
    }
    const int longest = std::max(pw, ph);
    std::vector<float> f(static_cast<std::size_t>(longest));
    std::vector<float> d(static_cast<std::size_t>(longest));
    std::vector<int> v(static_cast<std::size_t>(longest));
    std::vector<float> z(static_cast<std::size_t>(longest) + 1);
    for (int x = 0; x < pw; ++x) {
        // `transformLine` takes the line length from `f`, so `f` and `d` must match the column
        // height exactly; `v` and `z` are scratch space and may be longer.
        f.resize(static_cast<std::size_t>(ph));
        d.resize(static_cast<std::size_t>(ph));
        for (int y = 0; y < ph; ++y) {
            f[static_cast<std::size_t>(y)] = dist[static_cast<std::size_t>(y) * pw + x];
        }
        transformLine(f, d, v, z);
        for (int y = 0; y < ph; ++y) {
            dist[static_cast<std::size_t>(y) * pw + x] = d[static_cast<std::size_t>(y)];
        }
    }
    // The rows start from the column results and add the horizontal square to the vertical one: a
    // nearest outside pixel 3 across and 4 down gives 9 + 16 = 25.
    for (int y = 0; y < ph; ++y) {
        f.resize(static_cast<std::size_t>(pw));
        d.resize(static_cast<std::size_t>(pw));
        for (int x = 0; x < pw; ++x) {
            f[static_cast<std::size_t>(x)] = dist[static_cast<std::size_t>(y) * pw + x];
        }
        transformLine(f, d, v, z);
        for (int x = 0; x < pw; ++x) {
            dist[static_cast<std::size_t>(y) * pw + x] = d[static_cast<std::size_t>(x)];
        }
    }

    // Heights in design units, so every bucket gets the same slopes.
    std::vector<float> height(dist.size());
    float deepest = 0.0f;
    for (std::size_t i = 0; i < dist.size(); ++i) {
        height[i] = std::sqrt(dist[i]) / static_cast<float>(scale);
        deepest = std::max(deepest, height[i]);
    }
    // `deepest` is measured before capping and blurring. A deepest point of 20 units puts the
    // table at 9; a fully transparent gem gives 0 everywhere and so flat normals.
    const float table = deepest * TABLE_SHARE;
    for (float& value : height) {
        value = std::min(value, table);
    }
    // Two box passes of about a design unit soften the pixel staircase of the silhouette,
    // which would otherwise streak the slopes, and round the ridges by a hair.
    const int radius = std::max(1, scale / 2);
    // Collects a finished row or column before it is written back, so the sums never read values
    // already blurred in the same sweep. At scale 4 the radius is 2 and the window 5 pixels.
    std::vector<float> line(static_cast<std::size_t>(std::max(pw, ph)));
    for (int pass = 0; pass < 2; ++pass) {
        for (int y = 0; y < ph; ++y) {
            for (int x = 0; x < pw; ++x) {
                float sum = 0.0f;
                for (int k = -radius; k <= radius; ++k) {
                    const int xx = std::clamp(x + k, 0, pw - 1);
                    sum += height[static_cast<std::size_t>(y) * pw + xx];
                }
                line[static_cast<std::size_t>(x)] = sum / static_cast<float>(2 * radius + 1);
            }
            std::copy(line.begin(), line.begin() + pw,
                      height.begin() + static_cast<std::ptrdiff_t>(y) * pw);
        }
        for (int x = 0; x < pw; ++x) {
            for (int y = 0; y < ph; ++y) {
                float sum = 0.0f;
                for (int k = -radius; k <= radius; ++k) {
                    const int yy = std::clamp(y + k, 0, ph - 1);
                    sum += height[static_cast<std::size_t>(yy) * pw + x];
                }
                line[static_cast<std::size_t>(y)] = sum / static_cast<float>(2 * radius + 1);
            }
            for (int y = 0; y < ph; ++y) {
                height[static_cast<std::size_t>(y) * pw + x] = line[static_cast<std::size_t>(y)];
            }
        }
    }

    engine::Image out(w, h);
    std::uint8_t* o = out.getData();
    // A slope is measured across two pixels, which are 2 / scale design units: at scale 4 a rise
    // of 0.25 per pixel gives 0.5 / 0.5 = 1.
    const float step = 2.0f / static_cast<float>(scale);
    const float sector = facets > 0 ? 2.0f * std::numbers::pi_v<float> / facets : 0.0f;
    // Takes image coordinates; thanks to the ring, -1, w and h are valid too.
    auto heightAt = [&](int x, int y) {
        return height[static_cast<std::size_t>(y + 1) * pw + (x + 1)];
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float gx = (heightAt(std::min(x + 1, w), y) - heightAt(std::max(x - 1, -1), y)) / step;
            // Image rows run downwards; the sprite's y runs upwards.
            float gy = (heightAt(x, std::max(y - 1, -1)) - heightAt(x, std::min(y + 1, h))) / step;
            // On a facet the distance rises one unit per unit; the measured slope only
            // wobbles around that, so keep its direction and even out its steepness (the
            // table's rim, where the slope fades to flat, keeps its smaller values).
            const float magnitude = std::sqrt(gx * gx + gy * gy);
            // On the flat table the direction of a near-zero slope is only rounding noise, so it
            // is neither snapped nor steepened.
            if (magnitude > 1e-4f) {
                float angle = std::atan2(gy, gx);
                if (sector > 0.0f) {
                    // Eight facets make a sector of 45°, so a direction of 50° becomes 45°.
                    angle = std::round(angle / sector) * sector;
                }
                // Slopes from about 0.87 upwards become exactly 1, while a rim slope of 0.5
                // becomes 0.575.
                const float steepness = std::min(1.0f, magnitude * 1.15f);
                gx = std::cos(angle) * steepness;
                gy = std::sin(angle) * steepness;
            }
            // The normal leans against the rise. A full slope to the right gives (-0.9, 0, 1),
            // normalized to about (-0.67, 0, 0.74) and stored as 42, 128, 222; flat ground is
            // stored as 128, 128, 255.
            float nx = -SLOPE * gx;
            float ny = -SLOPE * gy;
            float nz = 1.0f;
            const float length = std::sqrt(nx * nx + ny * ny + nz * nz);
            nx /= length;
            ny /= length;
            nz /= length;
            std::uint8_t* p = o + (static_cast<std::size_t>(y) * w + x) * 4;
            p[0] = static_cast<std::uint8_t>(std::lround((nx + 1.0f) * 127.5f));
            p[1] = static_cast<std::uint8_t>(std::lround((ny + 1.0f) * 127.5f));
            p[2] = static_cast<std::uint8_t>(std::lround((nz + 1.0f) * 127.5f));
            p[3] = px[(static_cast<std::size_t>(y) * w + x) * 4 + 3];
        }
    }
    return out;
}

}  // namespace sheets
