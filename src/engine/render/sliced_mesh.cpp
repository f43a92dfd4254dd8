/*
 * Turns a sprite and its borders into a three by three grid of rectangles added to a mesh.
 * Positions are fractions of the quad, cut where the scaled borders end, while texture coordinates
 * are cut at the unscaled borders, so scaling or shrinking a border changes its size on screen but
 * not the part of the texture it shows.
 */
#include "engine/render/sliced_mesh.h"

#include <algorithm>

namespace Reelplot::Engine {
namespace {

/// Where the two inner cuts fall along one side, as fractions of the quad, after shrinking borders that overlap.
std::pair<float, float> Cuts(float first, float second, float length) {
    if (length <= 0)
        return {0, 0};
    // Borders of 30 and 50 over a length of 40 are scaled by 40 / 80 to 15 and 25, so both cuts
    // land at 0.375 and the middle cell gets no width.
    const float total = first + second;
    if (total > length && total > 0) {
        first *= length / total;
        second *= length / total;
    }
    return {first / length, 1 - second / length};
}

}  // namespace

void AddSlicedMesh(Mesh& mesh, const Sprite& sprite, float width, float height, float borderScale) {
    const SliceBorders& borders = sprite.borders;
    const Rect uv = sprite.UvRect();
    const float texelWidth = sprite.texture ? 1.0f / sprite.texture.Width() : 0;
    const float texelHeight = sprite.texture ? 1.0f / sprite.texture.Height() : 0;

    const auto [left, right] = Cuts(borders.left * borderScale, borders.right * borderScale, width);
    const auto [top, bottom] = Cuts(borders.top * borderScale, borders.bottom * borderScale, height);
    const float places[2][4] = {{0, left, right, 1}, {0, top, bottom, 1}};
    const float uvs[2][4] = {
        {uv.x, uv.x + borders.left * texelWidth, uv.Right() - borders.right * texelWidth, uv.Right()},
        {uv.y, uv.y + borders.top * texelHeight, uv.Bottom() - borders.bottom * texelHeight, uv.Bottom()}};

    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            mesh.AddRect(
                {places[0][column], places[1][row], places[0][column + 1] - places[0][column],
                 places[1][row + 1] - places[1][row]},
                {uvs[0][column], uvs[1][row], uvs[0][column + 1] - uvs[0][column], uvs[1][row + 1] - uvs[1][row]});
}

}  // namespace Reelplot::Engine
