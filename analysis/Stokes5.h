// Stokes5: the fifth-order Stokes wave of the current wave parameters: its length, steepness
// parameter, series coefficients, kinematics and free surface.
#pragma once

class Model;

struct s5Coeff {
  long double A11, A13, A15, A22, A24, A33, A35, A44, A55;
  long double B22, B24, B33, B35, B44, B55;
  long double C1, C2, C3, C4;
};

class Stokes5 {
 public:
  explicit Stokes5(Model* model);

  void set_lamCoeff(long double L);
  long double lambdaError(long double lam) const;
  long double flambda(long double L);
  long double PeriodError(long double L);
  void set_coeff();
  // 1 when a length was found and reported, 0 when the search failed (reported as an error).
  int calcCoeff();
  void kinematics(long double theta, long double s, long double& u, long double& w, long double& ax,
                  long double& az) const;
  long double surface(long double theta) const;

  const s5Coeff& coeff() const { return _c; }
  long double lambda() const { return _lambda; }
  // U(n) of the potential and Y(n) of the free surface, n = 1 .. 5, for the current lambda.
  long double U(int n) const;
  long double Y(int n) const;

 private:
  // The coefficients for k d, all of them or only those of the lambda search.
  void fill(long double kd, int all);

  Model* _model;
  s5Coeff _c;
  long double _lambda;
  long double _piHL;  // pi H / L of the last lambda search
  long double _lamTol;
};
