// What stands behind the layer's token handles (instance, icon, cursor,
// stock objects): nothing but a name, for a debugger.
#pragma once

struct PlatformObject {
  const char* what;
};
