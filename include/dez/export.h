// Symbol visibility of Dez's public API. The libraries are built with every symbol hidden; what
// carries DEZ_EXPORT is the API a host links against.
#pragma once

#define DEZ_EXPORT __attribute__((visibility("default")))
// Members of an exported class that only Dez's own tools use; a host cannot link them.
#define DEZ_NO_EXPORT __attribute__((visibility("hidden")))
