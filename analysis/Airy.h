// Airy: the linear wave of the current wave parameters, its length from the linear dispersion
// relation, its bottom velocity and acceleration, kinematics and free surface.
#pragma once

class Model;

class Airy {
 public:
  explicit Airy(Model* model) : _model(model) {}

  long double LengthError(long double L) const;
  // 1 when a length was found and reported, 0 when the search failed (reported as an error).
  int calcCoeff();
  void kinematics(long double theta, long double s, long double& u, long double& w, long double& ax,
                  long double& az) const;
  long double surface(long double theta) const;

 private:
  Model* _model;
};
