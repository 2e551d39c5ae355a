// InterfaceList: an interface list as getifaddrs returns it (one entry per address of an
// interface), built from a table for the reachability and host-address tests.
#pragma once
#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <vector>

namespace ka::test {

struct FakeInterface {
  const char* name;
  int family;  // AF_INET, AF_INET6, AF_PACKET, or -1 for no address
  unsigned flags;
  const char* address = nullptr;  // dotted IPv4 or IPv6 text; none: all zeros
};

class InterfaceList {
 public:
  explicit InterfaceList(std::vector<FakeInterface> list) : _nodes(list.size()), _addrs(list.size()) {
    for (std::size_t i = 0; i < list.size(); ++i) {
      const FakeInterface& f = list[i];
      _addrs[i].ss_family = static_cast<sa_family_t>(f.family < 0 ? 0 : f.family);
      if (f.address && f.family == AF_INET)
        inet_pton(AF_INET, f.address, &reinterpret_cast<sockaddr_in*>(&_addrs[i])->sin_addr);
      if (f.address && f.family == AF_INET6)
        inet_pton(AF_INET6, f.address, &reinterpret_cast<sockaddr_in6*>(&_addrs[i])->sin6_addr);
      _nodes[i].ifa_name = const_cast<char*>(f.name);
      _nodes[i].ifa_flags = f.flags;
      _nodes[i].ifa_addr = f.family < 0 ? nullptr : reinterpret_cast<sockaddr*>(&_addrs[i]);
      _nodes[i].ifa_next = i + 1 < list.size() ? &_nodes[i + 1] : nullptr;
    }
  }
  const ifaddrs* head() const { return _nodes.empty() ? nullptr : &_nodes[0]; }

 private:
  std::vector<ifaddrs> _nodes;
  std::vector<sockaddr_storage> _addrs;
};

}  // namespace ka::test
