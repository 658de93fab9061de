#pragma once
// Sizes the grid's layout, painting and input agree on (private to the grid).

namespace grid_metrics {

constexpr int kTextMargin = 3;      // pixels between a cell's border and its text
constexpr int kGridLine = 1;        // each cell's right and bottom pixel is its grid line
constexpr int kMinColumnWidth = 8;  // narrowest a column gets by sizing or dragging

}  // namespace grid_metrics
