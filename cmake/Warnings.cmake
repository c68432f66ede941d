# Warnings for our own targets: on, and kept clean.
add_library(miravel_warnings INTERFACE)
target_compile_options(miravel_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Wno-unused-parameter)
