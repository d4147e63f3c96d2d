#pragma once
// Each test program listens on loopback addresses of its own in the build's
// 127.0.N network; N comes from the build folder as QUADRELLE_TEST_NET.

#define QUADRELLE_TEST_TEXT(x) #x
#define QUADRELLE_TEST_NUMBER(x) QUADRELLE_TEST_TEXT(x)
// N as text.
#define QUADRELLE_TEST_NET_TEXT QUADRELLE_TEST_NUMBER(QUADRELLE_TEST_NET)
// "127.0.N.host".
#define QUADRELLE_TEST_ADDRESS(host) "127.0." QUADRELLE_TEST_NET_TEXT "." #host
