#pragma once
// The most spheres an arrangement may hold: as many as the data file's
// reader accepts, so that every file written is one that loads.
namespace kelo {

class MenuSphere;

// Whether `menu`'s arrangement has room for one more launcher or group; when
// it has none, says so in a message box.
bool roomForOneMoreSphere(const MenuSphere& menu);

}  // namespace kelo
