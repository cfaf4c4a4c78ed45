// An empty resource set for the fuzzers that run the layer: what they show
// is built from templates in memory, and no program's script is linked in.
#include "win16/resources.h"

namespace win16::res {

const ResourceSet& applicationResources() {
    static const ResourceSet none{nullptr, 0, nullptr, 0, nullptr, 0};
    return none;
}

}  // namespace win16::res
