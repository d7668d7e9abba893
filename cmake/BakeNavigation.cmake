# The navigation surfaces of the hangar scenes, baked at build time: the game runs headless as a new
# player into the first hangar and on to the harbor, and every surface it bakes is kept in OUT, where
# the game looks first (each file is named by the hash of its geometry, so one that no longer matches
# the scene is never loaded). A run that bakes nothing only warns: the game then bakes as it starts.
#
#   cmake -DHANGAR=<hangar executable> -DOUT=<folder> -DWORK=<scratch folder> -P BakeNavigation.cmake
file(REMOVE_RECURSE ${OUT} ${WORK})
file(MAKE_DIRECTORY ${OUT})
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0 ${HANGAR} --headless --data-dir ${WORK}
          --scene LevelHarbor --frames 200
  RESULT_VARIABLE result OUTPUT_QUIET ERROR_QUIET)
file(GLOB baked ${WORK}/navmesh/*.navmesh)
list(LENGTH baked count)
if(NOT result EQUAL 0 OR count LESS 2)
  message(WARNING "Baking the hangars' navigation surfaces: the game exited with ${result} and baked ${count}")
endif()
if(baked)
  file(COPY ${baked} DESTINATION ${OUT})
endif()
file(REMOVE_RECURSE ${WORK})
file(TOUCH ${OUT}/baked.stamp)
