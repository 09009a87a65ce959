# Lays out the demo game folder. The game's assets and records are generated
# from the sources in demo/ as they are added; for now the folder tree exists.
foreach(dir default data bmp wave bgm user_data)
  file(MAKE_DIRECTORY ${OUT}/${dir})
endforeach()
