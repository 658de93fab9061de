#pragma once
// matrix: a dense matrix of doubles with 1-based (row, column) access, the
// shape the fitting code fills its design and response in. Zero-filled when
// created and whenever reset changes its shape.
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
    double& operator()(int i, int j);
    double operator()(int i, int j) const;

    // Column-major storage, nRows * nCols values.
    const double* data() const { return m_values.data(); }
    double* data() { return m_values.data(); }

private:
    int m_nRows = 0;
    int m_nCols = 0;
    std::vector<double> m_values;
};
