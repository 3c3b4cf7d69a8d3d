// The relay's address from the settings.
#include "KaCurl.h"

std::string KaCurl::RelayAddressFromSettings()
{
    return RelayAddressFromText(std::string());
}
