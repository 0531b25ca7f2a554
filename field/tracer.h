// Not written yet.
#pragma once

namespace ferrodyn {}  // namespace ferrodyn
