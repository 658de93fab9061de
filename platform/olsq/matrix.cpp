#include "olsq/matrix.h"

#include <cassert>
#include <cstddef>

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

double& matrix::operator()(int i, int j)
{
    assert(i >= 1 && i <= m_nRows && j >= 1 && j <= m_nCols);
    return m_values[static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(m_nRows) +
                    static_cast<std::size_t>(i - 1)];
}

double matrix::operator()(int i, int j) const
{
    assert(i >= 1 && i <= m_nRows && j >= 1 && j <= m_nCols);
    return m_values[static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(m_nRows) +
                    static_cast<std::size_t>(i - 1)];
}
