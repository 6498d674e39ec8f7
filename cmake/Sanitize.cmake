if(TUMBLETOP_SANITIZE)
  # -O1 (after the build type's -O2, so it wins): the sanitizer build compiles
  # about twice as fast and its checks still see every access.
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined -O1)
  add_link_options(-fsanitize=address,undefined)
  # A float out of an int's range cast to int (a finger a billion pixels away
  # counted in steps) is undefined, and -fsanitize=undefined does not check it.
  if(TUMBLETOP_SANITIZE_FLOAT_CAST)
    add_compile_options(-fsanitize=float-cast-overflow -fno-sanitize-recover=float-cast-overflow)
    add_link_options(-fsanitize=float-cast-overflow)
  endif()
endif()
