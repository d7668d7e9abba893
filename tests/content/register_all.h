// Registers every component and data-asset type of the libraries linked into the test.
#pragma once

namespace content {
void RegisterAll();
}
