#include "platform/gpu_backend.h"

namespace platform {

std::unique_ptr<GpuBackend> MakeOpenGlBackend() { return nullptr; }

}  // namespace platform
