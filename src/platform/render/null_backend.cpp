// The backend that draws nothing: headless runs and tests.
#include "platform/render/render_backend.h"

namespace engine::render_detail {
namespace {

class NullBackend final : public RenderBackend {
public:
    RenderBackendKind kind() const override { return RenderBackendKind::Null; }
    void Draw(const FrameData&) override {}
    bool ReadPixels(Bitmap&) override { return false; }
};

}  // namespace

std::unique_ptr<RenderBackend> MakeNullBackend() { return std::make_unique<NullBackend>(); }

}  // namespace engine::render_detail
