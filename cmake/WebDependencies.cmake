# Third-party targets for the browser build, under the names the native build's packages give them.
# scripts/web builds them from Debian's source packages into build/web-deps/prefix.
set(PRECINCT_WEB_DEPS "${PROJECT_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "scripts/web's library prefix")
set(web_include "${PRECINCT_WEB_DEPS}/include")
set(web_lib "${PRECINCT_WEB_DEPS}/lib")
if(NOT EXISTS "${web_lib}/libSDL2.a")
  message(FATAL_ERROR "No browser libraries in ${PRECINCT_WEB_DEPS}: run scripts/web --deps")
endif()

function(precinct_web_target name)
  cmake_parse_arguments(W "" "" "INCLUDES;LIBS;OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${name} SYSTEM INTERFACE ${W_INCLUDES})
  target_link_libraries(${name} INTERFACE ${W_LIBS})
  target_compile_options(${name} INTERFACE ${W_OPTIONS})
endfunction()

precinct_web_target(SDL2::SDL2 INCLUDES ${web_include}/SDL2 ${web_include} LIBS ${web_lib}/libSDL2.a)
# WebGL2 is GLES 3.0: the renderer's GL header maps onto the browser's GLES3 one.
precinct_web_target(PkgConfig::EPOXY INCLUDES ${PROJECT_SOURCE_DIR}/web/include LIBS -sMAX_WEBGL_VERSION=2
                    -sMIN_WEBGL_VERSION=2)
precinct_web_target(glm::glm INCLUDES ${web_include})
precinct_web_target(nlohmann_json::nlohmann_json INCLUDES ${web_include})
precinct_web_target(date::date INCLUDES ${web_include})
precinct_web_target(PkgConfig::BULLET INCLUDES ${web_include}/bullet
                    LIBS ${web_lib}/libBulletDynamics.a ${web_lib}/libBulletCollision.a ${web_lib}/libLinearMath.a)
precinct_web_target(box2d::box2d INCLUDES ${web_include} LIBS ${web_lib}/libbox2d.a)
precinct_web_target(SQLite::SQLite3 INCLUDES ${web_include} LIBS ${web_lib}/libsqlite3.a)
# No threads and no curl in the page: the services that used them link browser variants instead.
precinct_web_target(CURL::libcurl)
precinct_web_target(Threads::Threads)
precinct_web_target(precinct_web_runtime LIBS -sALLOW_MEMORY_GROWTH=1 -lidbfs.js -sFETCH=1)

add_library(precinct_stb INTERFACE)
target_include_directories(precinct_stb SYSTEM INTERFACE ${web_include}/stb)
