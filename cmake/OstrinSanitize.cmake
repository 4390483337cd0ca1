# The sanitizer builds, for every target of the project: OSTRIN_SANITIZE=ON
# instruments with AddressSanitizer and UndefinedBehaviorSanitizer,
# OSTRIN_SANITIZE=thread with ThreadSanitizer (the two cannot share a build).
set_property(CACHE OSTRIN_SANITIZE PROPERTY STRINGS OFF ON thread)

string(TOLOWER "${OSTRIN_SANITIZE}" OSTRIN_SANITIZE_KIND)
if(OSTRIN_SANITIZE_KIND STREQUAL "thread")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
elseif(OSTRIN_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
