/*
 * Shapes fixed by n alone are written here edge by edge, lesser index first and sorted. The caller
 * sizes the array by shape_pairs before make_shape fills it; the other kinds leave it untouched.
 */
#include "kit/draw/shapes.h"

namespace kit {

// A cycle of 2 would hold the pair 0 1 twice.
std::uint32_t least_n(Shape shape) { return shape == Shape::cycle ? 3 : 1; }

std::uint64_t shape_pairs(Shape shape, std::uint32_t n) {
    switch (shape) {
    case Shape::random:
    case Shape::grid:
    case Shape::forest: return 0;
    case Shape::cycle: return n;
    // Widened before the product, which passes 32 bits at n = 100000.
    case Shape::complete: return std::uint64_t(n) * (n - 1) / 2;
    case Shape::tree:
    case Shape::path:
    case Shape::star:
    case Shape::caterpillar:
    case Shape::binary:
    case Shape::kary:
    case Shape::broom:
    case Shape::random_tree: break;
    }
    // A tree on n indices; n must be at least 1, or this wraps.
    return n - 1;
}

void make_shape(Shape shape, std::uint32_t n, PairKey* edges) {
    std::uint64_t at = 0;
    switch (shape) {
    case Shape::path:
        for (std::uint32_t k = 0; k + 1 < n; k++) edges[at++] = pair_key(k, k + 1);
        break;
    case Shape::star:
        for (std::uint32_t k = 1; k < n; k++) edges[at++] = pair_key(0, k);
        break;
    case Shape::cycle:  // 1 2 and 1 n first: in order of i, then j
        // The closing edge comes second to keep the order: n = 4 gives 0 1, 0 3, 1 2, 2 3.
        edges[at++] = pair_key(0, 1);
        edges[at++] = pair_key(0, n - 1);
        for (std::uint32_t k = 1; k + 1 < n; k++) edges[at++] = pair_key(k, k + 1);
        break;
    case Shape::complete:
        for (std::uint32_t i = 0; i < n; i++)
            for (std::uint32_t j = i + 1; j < n; j++) edges[at++] = pair_key(i, j);
        break;
    case Shape::random:
    case Shape::tree:
    case Shape::caterpillar:
    case Shape::binary:
    case Shape::kary:
    case Shape::broom:
    case Shape::random_tree:
    case Shape::grid:
    case Shape::forest: break;  // drawn, or made by trees.h and graphs.h
    }
}

}  // namespace kit
