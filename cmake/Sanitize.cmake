if(TUMBLETOP_SANITIZE)
  # -O1 (after the build type's -O2, so it wins): the sanitizer build compiles
  # about twice as fast and its checks still see every access.
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined -O1)
  add_link_options(-fsanitize=address,undefined)
endif()
