#include "logs/logmodeldefaults.h"

namespace {

struct Family
{
    const char* prefix;
    LogModelDefaults defaults;
};

// Older logs of these families were written without some of the geometry; the order matters,
// the first prefix found anywhere in the model text wins.
const Family kFamilies[] = {
    {"ZEL-", {44, 725, 384, 1024, 60, 4095, 100}}, {"JOF-", {44, 725, 384, 1024, 20, 5600, 27}},
    {"MOP-", {0, 768, 384, 1024, 100, 8000, 67}},  {"QEB-", {0, 1080, 540, 1440, 23, 60000, 25}},
    {"DOV-", {0, 760, 380, 1440, 23, 100000, 50}}, {"KIV-", {0, -1, -1, -1, -1, -1, -1}},
};

// Two models of the JOF family scan at their own rate.
struct ScanRate
{
    const char* model;
    int scanMsec;
};
const ScanRate kScanRates[] = {{"JOF-38QV-R05", 100}, {"JOF-37QV-K05", 28}};

}  // namespace

LogModelDefaults logModelDefaults(const QString& model)
{
    for (const Family& family : kFamilies) {
        if (!model.contains(QLatin1String(family.prefix))) {
            continue;
        }
        LogModelDefaults defaults = family.defaults;
        if (qstrcmp(family.prefix, "JOF-") == 0) {
            for (const ScanRate& rate : kScanRates) {
                if (model.contains(QLatin1String(rate.model))) {
                    defaults.scanMsec = rate.scanMsec;
                    break;
                }
            }
        }
        return defaults;
    }
    return {};
}
