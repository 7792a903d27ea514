# Our code builds warning-free under -Wall -Wextra; Qt's headers are system headers.
function(skarnel_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
endfunction()
