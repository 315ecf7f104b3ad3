// Opens an address in the browser or the store. Only http and https addresses are opened; any
// other (file:, javascript:, a bare path, control characters) is refused with a log line, so a
// hostile server cannot make us run a local program or open a local file.
#pragma once

#include <string>
#include <string_view>

namespace nj {

/// True for "http://" or "https://" (any case) followed by a host, with no spaces or control bytes.
bool isWebAddress(std::string_view url);
/// The host of a web address, lower case, without user, port or path ("http://A.test:80/x" gives
/// "a.test"); "" for anything isWebAddress refuses and for a malformed host or port
/// ("http://[::1", "http://a.test:x").
std::string webAddressHost(std::string_view url);

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    /// Returns whether the address was handed on; refusals are logged.
    bool open(const std::string& url);

protected:
    /// Called only with addresses that passed isWebAddress.
    virtual bool launch(const std::string& url) = 0;
};

} // namespace nj
