// A vector in three dimensions, for the earth-fixed geometry of the pointing figures.
#pragma once

#include <cmath>

namespace dishaim::pointing {

struct Vector3 {
    double x = 0;
    double y = 0;
    double z = 0;
};

inline Vector3 operator+(const Vector3& a, const Vector3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vector3 operator-(const Vector3& a, const Vector3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vector3 operator*(double scale, const Vector3& v) {
    return {scale * v.x, scale * v.y, scale * v.z};
}
inline double dot(const Vector3& a, const Vector3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vector3 cross(const Vector3& a, const Vector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double length(const Vector3& v) {
    return std::sqrt(dot(v, v));
}
inline Vector3 unit(const Vector3& v) {
    return (1.0 / length(v)) * v;
}
// The angle between two vectors, in radians, [0, pi]; well conditioned at any angle.
inline double angleBetween(const Vector3& a, const Vector3& b) {
    return std::atan2(length(cross(a, b)), dot(a, b));
}
// The part of `v` at right angles to the unit vector `axis`.
inline Vector3 perpendicularPart(const Vector3& v, const Vector3& axis) {
    return v - dot(v, axis) * axis;
}

}  // namespace dishaim::pointing
