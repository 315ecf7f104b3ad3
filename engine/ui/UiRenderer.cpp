#include "engine/ui/UiRenderer.h"

namespace nj {

void UiRenderer::install() {}

} // namespace nj
