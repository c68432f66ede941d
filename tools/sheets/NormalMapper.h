#pragma once

#include "engine/render/Image.h"

namespace sheets {

/// Derives a gem's normal map from its silhouette.
///
/// The height of a pixel is its distance to the silhouette's edge, capped at a flat table:
/// for a convex cut that is exactly a pyramid of flat facets meeting on the straight lines
/// from the corners to the table, which is how the gem art draws its facets. Curved cuts can
/// have their slope directions snapped to a number of facets. Normals are in the sprite's
/// own space (x right, y up, z towards the viewer), encoded as rgb = (n + 1) / 2; alpha is the
/// gem's alpha, so the light never touches what the gem does not cover.
class NormalMapper {
public:
    /// The table's height as a share of the deepest point's distance to the edge. The gem
    /// art's tables are inset by the same share of the cut's inner radius.
    static constexpr float TABLE_SHARE = 0.45f;
    /// Slope of the facets: height gained per unit walked inward.
    static constexpr float SLOPE = 0.9f;

    /// The normal map of `gem` (untrimmed, `scale` pixels per design unit), same size.
    /// `facets` > 0 snaps slope directions to that many evenly spaced facets.
    static engine::Image build(const engine::Image& gem, int scale, int facets);
};

}  // namespace sheets
