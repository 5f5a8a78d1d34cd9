// The light and the view of a frame, on the model-view matrix.
#pragma once

struct CameraAngles;

// Places the directional light under the current matrix (the identity at the
// start of a frame, so the light stays fixed to the eye), then multiplies the
// frustum, the view distance and the camera's rotations about x, y and z onto
// the model-view matrix. The projection matrix stays the identity, which also
// shapes how the faces are lit.
void placeLightAndView(const CameraAngles& camera);
