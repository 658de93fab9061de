#pragma once
// matrix: a dense matrix of doubles with 1-based (row, column) access, the
// shape the fitting code fills its design and response in. Zero-filled when
// created and whenever reset changes its shape.
#include <cassert>
#include <cstddef>
#include <vector>

class matrix {
public:
    matrix() = default;
    matrix(int nRows, int nCols);

    // A new shape empties the matrix to zeros; the same shape keeps it.
    void reset(int nRows, int nCols);

    int nRows() const { return m_nRows; }
    int nCols() const { return m_nCols; }

    // 1-based; row i of 1..nRows, column j of 1..nCols.
    double& operator()(int i, int j) { return m_values[Index(i, j)]; }
    double operator()(int i, int j) const { return m_values[Index(i, j)]; }

    // Column-major storage, nRows * nCols values.
    const double* data() const { return m_values.data(); }
    double* data() { return m_values.data(); }

private:
    std::size_t Index(int i, int j) const
    {
        assert(i >= 1 && i <= m_nRows && j >= 1 && j <= m_nCols);
        return static_cast<std::size_t>(j - 1) * static_cast<std::size_t>(m_nRows) + static_cast<std::size_t>(i - 1);
    }

    int m_nRows = 0;
    int m_nCols = 0;
    std::vector<double> m_values;
};
