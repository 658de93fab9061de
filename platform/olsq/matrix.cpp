/*
 * Sizes a matrix, turning any negative dimension into an empty 0 by 0 shape. The values are
 * refilled with zeros only when the shape changes.
 */
#include "platform/olsq/matrix.h"

matrix::matrix(int nRows, int nCols)
{
    reset(nRows, nCols);
}

void matrix::reset(int nRows, int nCols)
{
    if (nRows < 0 || nCols < 0)
        nRows = nCols = 0;
    if (nRows == m_nRows && nCols == m_nCols)
        return;
    m_nRows = nRows;
    m_nCols = nCols;
    m_values.assign(static_cast<std::size_t>(nRows) * static_cast<std::size_t>(nCols), 0.0);
}
