// Template type names of the physics components and their settings keys.
//
// "Rigidbody2D":
//   bodyType       "dynamic" (default) | "kinematic" | "static"
//   drag           linear damping, 1/s (0)
//   angularDrag    angular damping, 1/s (0.05)
//   mass           kg; absent or 0: from the colliders' density
//   fixedRotation  bool (false)
//   simulated      bool (true)
// Every collider:
//   isTrigger      bool (false)
//   density        kg/m² (1)
//   friction       (0.4)
//   restitution    (0)
//   offset         [x, y] points ([0, 0])
// "CircleCollider2D":  radius  points (31)
// "BoxCollider2D":     size    [w, h] points ([62, 62]);  angle  degrees (0)
// "PolygonCollider2D": points  [[x, y], …] points, a convex outline
#pragma once

namespace eng {

void registerPhysicsComponents();

}  // namespace eng
