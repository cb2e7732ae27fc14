#pragma once
// Easing curves: each maps progress t in [0, 1] to eased progress, with f(0) = 0 and f(1) = 1.
namespace eng {

using Easing = double (*)(double t);

namespace ease {
double linear(double t);
double inQuad(double t);
double outQuad(double t);
double inOutQuad(double t);
double outElastic(double t);
double inBounce(double t);
double outBounce(double t);
double inOutBounce(double t);
}  // namespace ease

}  // namespace eng
