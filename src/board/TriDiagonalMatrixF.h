#pragma once
// A tridiagonal matrix and its direct solve (Thomas algorithm, no pivoting): the linear system
// behind the cubic spline. Misuse is an argument error (std::invalid_argument).
#include <vector>

namespace Tessary {

class TriDiagonalMatrixF {
 public:
  std::vector<float> A;  // sub-diagonal (A[0] unused)
  std::vector<float> B;  // main diagonal
  std::vector<float> C;  // super-diagonal (C[N-1] unused)

  TriDiagonalMatrixF() = default;
  explicit TriDiagonalMatrixF(int n) : A(n), B(n), C(n) {}

  int N() const { return int(A.size()); }

  // Reads any element; off the three diagonals it is 0.
  float Get(int row, int col) const;
  // Writes an element of the three diagonals; anywhere else is an argument error.
  void Set(int row, int col, float value);

  std::vector<float> Solve(const std::vector<float>& d) const;
};

}  // namespace Tessary
