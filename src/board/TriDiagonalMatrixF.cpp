/*
 * Solves the system in one forward and one backward pass, so the work grows linearly with N. Band
 * elements are stored by row: (2,1) is A[2] and (2,3) is C[2].
 */
#include "board/TriDiagonalMatrixF.h"

#include <stdexcept>

namespace Tessary {

float TriDiagonalMatrixF::Get(int row, int col) const {
  int di = row - col;
  if (row < 0 || row >= N() || col < 0 || col >= N()) return 0.0f;
  if (di == 0) return B[row];
  if (di == 1) return A[row];
  if (di == -1) return C[row];
  return 0.0f;
}

void TriDiagonalMatrixF::Set(int row, int col, float value) {
  int di = row - col;
  if (row < 0 || row >= N() || col < 0 || col >= N() || di < -1 || di > 1)
    throw std::invalid_argument("Only the main, super, and sub diagonals can be set.");
  if (di == 0)
    B[row] = value;
  else if (di == 1)
    A[row] = value;
  else
    C[row] = value;
}

std::vector<float> TriDiagonalMatrixF::Solve(const std::vector<float>& d) const {
  int n = N();
  if (int(d.size()) != n) throw std::invalid_argument("The input d is not the same size as this matrix.");
  std::vector<float> x(n);
  if (n == 0) return x;

  // Elimination leaves each row i as x[i] + cPrime[i] * x[i + 1] = dPrime[i]. No rows are swapped,
  // so each divisor here has to be nonzero.
  std::vector<float> cPrime(n);
  cPrime[0] = C[0] / B[0];
  for (int i = 1; i < n; i++) cPrime[i] = C[i] / (B[i] - cPrime[i - 1] * A[i]);

  std::vector<float> dPrime(n);
  dPrime[0] = d[0] / B[0];
  for (int i = 1; i < n; i++) dPrime[i] = (d[i] - dPrime[i - 1] * A[i]) / (B[i] - cPrime[i - 1] * A[i]);

  // The last row has no right neighbour, so its value is final and the others follow upwards.
  x[n - 1] = dPrime[n - 1];
  for (int i = n - 2; i >= 0; i--) x[i] = dPrime[i] - cPrime[i] * x[i + 1];
  return x;
}

}  // namespace Tessary
