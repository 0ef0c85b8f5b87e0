// The map tree file: signature, the items, the display order, the active map and the start
// positions.
#include "FuzzSupport.h"

#include "TD_MapTree.h"

namespace {

std::string LoadSave(const std::string& bytes)
{
    TTavMapTree tree;
    TMemoryStream in(bytes);
    tree.LoadTreeFromStream(in);
    for (int32_t id : tree.DisplayOrder)
        FUZZ_CHECK(tree.GetById(id) != nullptr);
    TMemoryStream out;
    tree.SaveTreeToStream(out);
    return out.Bytes();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzReadSaveReload(data, size, LoadSave, TFuzzReload::Settles);
    return 0;
}
