# Read by ctest before it runs a test: Mesa's software renderer keeps no
# shader cache in the user's home for any test, whatever harness runs it.
set(ENV{MESA_SHADER_CACHE_DISABLE} true)
