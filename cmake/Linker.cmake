# lld links a sanitized test executable in about a third of the time the default linker takes,
# and a build with tests links some 250 of them. Where it is not installed the default stays.
find_program(SKARNEL_LLD ld.lld)
if(SKARNEL_LLD)
    add_link_options(-fuse-ld=lld)
endif()
