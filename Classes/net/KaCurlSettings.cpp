// The relay's address from the settings.
#include "KaCurl.h"

#include "KaConfigManager.h"

// Reads the sRelayAddress setting, tolerating an absent manager or value, and lets
// RelayAddressFromText make the address.
std::string KaCurl::RelayAddressFromSettings()
{
    const KaConfigManager* pConfig = KaConfigManager::GetInstance();
    const char* pValue = pConfig ? pConfig->GetString("sRelayAddress", nullptr) : nullptr;
    return RelayAddressFromText(pValue ? pValue : "");
}
