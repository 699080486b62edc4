#include "costs/installed_data.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "costs/data_location.h"

namespace polvenka::costs {

std::string installedStampTaxPath() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return (program.parent_path() / kDataFromProgram / "stamp_tax_bands.tsv").lexically_normal();
}

StampTaxTable installedStampTaxTable() {
    const std::string path = installedStampTaxPath();
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    if (!file) return {{}, 0, "cannot read " + path};
    return readStampTaxTable(text.str());
}

}  // namespace polvenka::costs
