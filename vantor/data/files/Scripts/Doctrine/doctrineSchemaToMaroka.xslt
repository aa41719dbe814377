<?xml version="1.0" encoding="UTF-8"?>
<!-- Doctrine 1 importer: the project's YAML schema files in the XML form of YAML, merged below one
     root (each file's `YAML` element a child of it, in the order of the file list), to a Maroka
     project document.

     Parameters: orm, mvc and name, the session's framework names and the project's name; modules,
     the module name of each file, one a line, in the order of the files; plugins, the positions
     in that order of the files of a symfony plugin, "|N|" each; report, when it is
     "problems", gives instead a document listing what the schemas name but do not define (a
     `problem` per fault that ends the import, a `warning` per relation left out; its `source`
     the position of the faulty file in the list).

     One module per schema file, one entity per model (an entry with columns, relations,
     inheritance, tableName or actAs), one field per column in short (string(255)) or long form,
     the implicit `id` key of a model without primary key, the columns of Timestampable,
     SoftDelete, NestedSet and Geographical and the column and index of Sluggable (a file's
     top-level actAs stands for that of each of its models that declares none and has a table of
     its own); I18n's translation model with the columns
     it translates; indexes; one association per foreign key, from the model that holds the key;
     refClass relations as many-to-many relations; simple, concrete and column-aggregation
     inheritance. -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform"
                xmlns:y="http://xslt.velkor.dev/extensions/yaml2xml"
                xmlns:exsl="http://exslt.org/common" xmlns:str="http://exslt.org/strings" exclude-result-prefixes="y exsl str">
  <xsl:import href="../Common/text.xslt"/>
  <xsl:output method="xml" version="1.0" encoding="UTF-8" indent="yes"/>

  <xsl:param name="orm" select="''"/>
  <xsl:param name="mvc" select="''"/>
  <xsl:param name="name" select="''"/>
  <xsl:param name="modules" select="''"/>
  <xsl:param name="plugins" select="''"/>
  <xsl:param name="report" select="''"/>

  <xsl:variable name="version" select="'1.1.3.1584'"/>
  <xsl:variable name="upper" select="'ABCDEFGHIJKLMNOPQRSTUVWXYZ'"/>
  <xsl:variable name="lower" select="'abcdefghijklmnopqrstuvwxyz'"/>
  <xsl:variable name="null" select="'(NULL)'"/>

  <!-- A model: a top-level entry that carries one of the keys of a model definition. -->
  <xsl:key name="models" match="/*/*/y:element[y:element[@name = 'columns' or @name = 'relations' or @name = 'inheritance'
                                                         or @name = 'tableName' or @name = 'actAs']]"
           use="@name"/>
  <xsl:variable name="models" select="/*/*/y:element[y:element[@name = 'columns' or @name = 'relations'
                                        or @name = 'inheritance' or @name = 'tableName' or @name = 'actAs']]"/>
  <!-- The models of each file, by the file's id. -->
  <xsl:key name="file-models" match="/*/*/y:element[y:element[@name = 'columns' or @name = 'relations' or @name = 'inheritance'
                                                              or @name = 'tableName' or @name = 'actAs']]"
           use="generate-id(..)"/>
  <!-- The files' module names, one a line of $modules, each after an "x" that keeps an empty one. -->
  <xsl:variable name="module-names" select="str:split(concat('x', str:replace($modules, '&#10;', '&#10;x')), '&#10;')"/>
  <!-- Each file's top-level actAs, by the file's id. -->
  <xsl:key name="file-acts" match="/*/*/y:element[@name = 'actAs']" use="generate-id(..)"/>
  <!-- The models by the class their inheritance extends. -->
  <xsl:key name="extending" match="/*/*/y:element[y:element[@name = 'columns' or @name = 'relations' or @name = 'inheritance'
                                                            or @name = 'tableName' or @name = 'actAs']]"
           use="y:element[@name = 'inheritance']/y:element[@name = 'extends']"/>

  <xsl:template match="/">
    <xsl:choose>
      <xsl:when test="$report = 'problems'">
        <problems>
          <xsl:apply-templates select="$models" mode="problems"/>
        </problems>
      </xsl:when>
      <xsl:otherwise>
        <maroka version="{$version}" mvc="{$mvc}" orm="{$orm}" name="{$name}">
          <xsl:for-each select="/*/*">
            <xsl:variable name="file-models" select="key('file-models', generate-id())"/>
            <xsl:if test="$file-models">
              <module>
                <!-- The file's line, or the last one past them. -->
                <xsl:variable name="number" select="position()"/>
                <xsl:attribute name="name">
                  <xsl:value-of select="substring(($module-names[$number] | $module-names[last()])[1], 2)"/>
                </xsl:attribute>
                <xsl:for-each select="$file-models">
                  <xsl:apply-templates select="." mode="entity"/>
                  <xsl:call-template name="relations-of"/>
                  <xsl:apply-templates select="." mode="translation"/>
                </xsl:for-each>
              </module>
            </xsl:if>
          </xsl:for-each>
        </maroka>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- YAML booleans: true, yes, on or 1, in any case. -->
  <xsl:template name="is-true">
    <xsl:param name="value"/>
    <xsl:variable name="text" select="translate(normalize-space($value), $upper, $lower)"/>
    <xsl:value-of select="$text = 'true' or $text = 'yes' or $text = 'on' or $text = '1'"/>
  </xsl:template>

  <!-- Doctrine_Inflector::tableize: an underscore before each capital that follows a word
       character, all in lower case (NewsItem: news_item). -->
  <xsl:template name="tableize">
    <xsl:param name="text"/>
    <xsl:call-template name="underscore-words">
      <xsl:with-param name="text" select="$text"/>
      <xsl:with-param name="after" select="concat($upper, $lower, '0123456789_')"/>
    </xsl:call-template>
  </xsl:template>

  <!-- The scalar value of a key of an entry, empty when absent or null. -->
  <xsl:template name="value">
    <xsl:param name="of"/>
    <xsl:param name="key"/>
    <xsl:variable name="text" select="normalize-space($of/y:element[@name = $key][not(*)])"/>
    <xsl:if test="$text != $null and $text != &quot;''&quot;"><xsl:value-of select="$text"/></xsl:if>
  </xsl:template>

  <!-- A column's "name as fieldName": its long form's `name`, else its key. -->
  <xsl:template name="column-declaration">
    <xsl:param name="column" select="."/>
    <xsl:variable name="given"><xsl:call-template name="value"><xsl:with-param name="of" select="$column"/><xsl:with-param name="key" select="'name'"/></xsl:call-template></xsl:variable>
    <xsl:choose>
      <xsl:when test="$given != ''"><xsl:value-of select="$given"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="$column/@name"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The column's name: "name as fieldName" (" as " in any letter case) keeps the column name. -->
  <xsl:template name="column-name">
    <xsl:param name="column" select="."/>
    <xsl:variable name="declaration"><xsl:call-template name="column-declaration"><xsl:with-param name="column" select="$column"/></xsl:call-template></xsl:variable>
    <xsl:variable name="folded" select="translate($declaration, $upper, $lower)"/>
    <xsl:choose>
      <xsl:when test="contains($folded, ' as ')"><xsl:value-of select="normalize-space(substring($declaration, 1, string-length(substring-before($folded, ' as '))))"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="normalize-space($declaration)"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The field name of "name as fieldName", empty without " as ". -->
  <xsl:template name="column-alias">
    <xsl:param name="column" select="."/>
    <xsl:variable name="declaration"><xsl:call-template name="column-declaration"><xsl:with-param name="column" select="$column"/></xsl:call-template></xsl:variable>
    <xsl:variable name="folded" select="translate($declaration, $upper, $lower)"/>
    <xsl:if test="contains($folded, ' as ')">
      <xsl:value-of select="normalize-space(substring($declaration, string-length(substring-before($folded, ' as ')) + 5))"/>
    </xsl:if>
  </xsl:template>

  <!-- The column that a relation's local or foreign names on MODEL (its definitions and its base's):
       a field alias stands for its column, any other name for itself. -->
  <xsl:template name="relation-column">
    <xsl:param name="model"/>
    <xsl:param name="name"/>
    <xsl:variable name="base-name"><xsl:call-template name="base-model-name"><xsl:with-param name="model" select="$model"/></xsl:call-template></xsl:variable>
    <xsl:variable name="columns-tree">
      <xsl:call-template name="declared-columns"><xsl:with-param name="model" select="key('models', $model/@name) | key('models', $base-name)"/></xsl:call-template>
    </xsl:variable>
    <xsl:variable name="columns" select="exsl:node-set($columns-tree)/column"/>
    <xsl:choose>
      <xsl:when test="$columns[@alias = $name] and not($columns[@name = $name])"><xsl:value-of select="$columns[@alias = $name][1]/@name"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="$name"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The type text of a column: the short form's whole value, or the long form's type. -->
  <xsl:template name="column-spec">
    <xsl:param name="column" select="."/>
    <xsl:choose>
      <xsl:when test="not($column/*)">
        <xsl:if test="normalize-space($column) != $null"><xsl:value-of select="normalize-space($column)"/></xsl:if>
      </xsl:when>
      <xsl:otherwise>
        <xsl:call-template name="value"><xsl:with-param name="of" select="$column"/><xsl:with-param name="key" select="'type'"/></xsl:call-template>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The base model of an inheritance chain (the model itself when it extends nothing). -->
  <xsl:template name="base-model-name">
    <xsl:param name="model" select="."/>
    <xsl:param name="depth" select="0"/>
    <xsl:variable name="extends">
      <xsl:call-template name="value"><xsl:with-param name="of" select="$model/y:element[@name = 'inheritance']"/><xsl:with-param name="key" select="'extends'"/></xsl:call-template>
    </xsl:variable>
    <xsl:choose>
      <xsl:when test="$extends != '' and key('models', $extends) and $depth &lt; 32">
        <xsl:call-template name="base-model-name">
          <xsl:with-param name="model" select="key('models', $extends)[1]"/>
          <xsl:with-param name="depth" select="$depth + 1"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="$model/@name"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="inheritance-type">
    <xsl:param name="model" select="."/>
    <xsl:call-template name="value"><xsl:with-param name="of" select="$model/y:element[@name = 'inheritance']"/><xsl:with-param name="key" select="'type'"/></xsl:call-template>
  </xsl:template>

  <!-- A model keeps its own table unless it is a simple or column-aggregation child. -->
  <xsl:template name="has-own-table">
    <xsl:param name="model" select="."/>
    <xsl:variable name="type"><xsl:call-template name="inheritance-type"><xsl:with-param name="model" select="$model"/></xsl:call-template></xsl:variable>
    <xsl:value-of select="not($model/y:element[@name = 'inheritance']/y:element[@name = 'extends'])
                          or not($type = 'simple' or $type = 'column_aggregation')"/>
  </xsl:template>

  <!-- The columns a model declares (a child's inherited ones are its base's). -->
  <xsl:template name="declared-columns">
    <xsl:param name="model" select="."/>
    <xsl:for-each select="$model/y:element[@name = 'columns']/y:element">
      <column>
        <xsl:attribute name="name"><xsl:call-template name="column-name"/></xsl:attribute>
        <xsl:variable name="spec"><xsl:call-template name="column-spec"/></xsl:variable>
        <xsl:variable name="arguments" select="substring-before(substring-after($spec, '('), ')')"/>
        <xsl:attribute name="type">
          <xsl:choose>
            <xsl:when test="contains($spec, '(')"><xsl:value-of select="translate(normalize-space(substring-before($spec, '(')), $upper, $lower)"/></xsl:when>
            <xsl:when test="$spec != ''"><xsl:value-of select="translate($spec, $upper, $lower)"/></xsl:when>
            <xsl:otherwise>string</xsl:otherwise>
          </xsl:choose>
        </xsl:attribute>
        <xsl:variable name="length">
          <xsl:call-template name="value"><xsl:with-param name="of" select="."/><xsl:with-param name="key" select="'length'"/></xsl:call-template>
        </xsl:variable>
        <xsl:variable name="size">
          <xsl:call-template name="value"><xsl:with-param name="of" select="."/><xsl:with-param name="key" select="'size'"/></xsl:call-template>
        </xsl:variable>
        <xsl:variable name="scale">
          <xsl:call-template name="value"><xsl:with-param name="of" select="."/><xsl:with-param name="key" select="'scale'"/></xsl:call-template>
        </xsl:variable>
        <xsl:choose>
          <xsl:when test="contains($arguments, ',')">
            <xsl:attribute name="size"><xsl:value-of select="normalize-space(substring-before($arguments, ','))"/></xsl:attribute>
            <xsl:attribute name="scale"><xsl:value-of select="normalize-space(substring-after($arguments, ','))"/></xsl:attribute>
          </xsl:when>
          <xsl:when test="normalize-space($arguments) != ''"><xsl:attribute name="size"><xsl:value-of select="normalize-space($arguments)"/></xsl:attribute></xsl:when>
          <xsl:when test="$size != ''"><xsl:attribute name="size"><xsl:value-of select="$size"/></xsl:attribute></xsl:when>
          <xsl:when test="$length != ''"><xsl:attribute name="size"><xsl:value-of select="$length"/></xsl:attribute></xsl:when>
        </xsl:choose>
        <xsl:if test="$scale != '' and not(contains($arguments, ','))"><xsl:attribute name="scale"><xsl:value-of select="$scale"/></xsl:attribute></xsl:if>
        <xsl:for-each select="y:element[@name = 'primary' or @name = 'autoincrement' or @name = 'notnull' or @name = 'unique' or @name = 'unsigned'][not(*)]">
          <xsl:variable name="flag"><xsl:call-template name="is-true"><xsl:with-param name="value" select="string(.)"/></xsl:call-template></xsl:variable>
          <xsl:if test="$flag = 'true'"><xsl:attribute name="{@name}">true</xsl:attribute></xsl:if>
        </xsl:for-each>
        <xsl:variable name="default">
          <xsl:call-template name="value"><xsl:with-param name="of" select="."/><xsl:with-param name="key" select="'default'"/></xsl:call-template>
        </xsl:variable>
        <xsl:if test="$default != ''"><xsl:attribute name="default"><xsl:value-of select="$default"/></xsl:attribute></xsl:if>
        <xsl:variable name="values" select="y:element[@name = 'values']"/>
        <xsl:if test="$values">
          <xsl:attribute name="values">
            <xsl:for-each select="$values/y:sequence/y:item | $values[not(*)]">
              <xsl:if test="position() > 1">,</xsl:if>
              <xsl:text>'</xsl:text>
              <xsl:call-template name="double-apostrophes"><xsl:with-param name="text" select="normalize-space(.)"/></xsl:call-template>
              <xsl:text>'</xsl:text>
            </xsl:for-each>
          </xsl:attribute>
        </xsl:if>
        <xsl:variable name="alias"><xsl:call-template name="column-alias"/></xsl:variable>
        <xsl:if test="$alias != ''"><xsl:attribute name="alias"><xsl:value-of select="$alias"/></xsl:attribute></xsl:if>
      </column>
    </xsl:for-each>
  </xsl:template>

  <!-- Every column of a model as Doctrine defines it: the implicit key `id` first when no column
       is primary and the model extends none, the declared columns, the discriminator a
       column-aggregation child adds to its base, then the behaviours' columns. A child shows
       what it inherits through its base. -->
  <xsl:template name="model-columns">
    <xsl:param name="model" select="."/>
    <xsl:variable name="declared-tree"><xsl:call-template name="declared-columns"><xsl:with-param name="model" select="$model"/></xsl:call-template></xsl:variable>
    <!-- The columns that I18n translates are the translation's, not the model's. -->
    <xsl:variable name="translated">
      <xsl:call-template name="i18n-fields"><xsl:with-param name="model" select="$model"/></xsl:call-template>
    </xsl:variable>
    <xsl:variable name="declared" select="exsl:node-set($declared-tree)/column[not(contains($translated, concat('|', @name, '|')))]
                                          [not(@alias) or not(contains($translated, concat('|', @alias, '|')))]"/>
    <xsl:if test="not($model/y:element[@name = 'inheritance']/y:element[@name = 'extends']) and not($declared[@primary = 'true'])">
      <column name="id" type="integer" size="8" primary="true" autoincrement="true" implicit="true"/>
    </xsl:if>
    <xsl:copy-of select="$declared"/>
    <xsl:for-each select="$model">
      <xsl:for-each select="key('extending', @name)[y:element[@name = 'inheritance'][y:element[@name = 'extends'] = $model/@name]
                                                   [normalize-space(y:element[@name = 'type']) = 'column_aggregation']][1]">
        <xsl:variable name="key-field"><xsl:call-template name="key-field"/></xsl:variable>
        <xsl:if test="not($declared[@name = $key-field or @alias = $key-field])">
          <!-- A parent that is itself a child shares its base's table: a key column the base
               declares keeps that declaration. -->
          <xsl:variable name="base-name"><xsl:call-template name="base-model-name"><xsl:with-param name="model" select="$model"/></xsl:call-template></xsl:variable>
          <xsl:variable name="base-tree">
            <xsl:if test="$base-name != $model/@name">
              <xsl:call-template name="declared-columns"><xsl:with-param name="model" select="key('models', $base-name)[1]"/></xsl:call-template>
            </xsl:if>
          </xsl:variable>
          <xsl:variable name="base-column" select="exsl:node-set($base-tree)/column[@name = $key-field or @alias = $key-field][1]"/>
          <xsl:choose>
            <xsl:when test="$base-column">
              <column><xsl:copy-of select="$base-column/@name | $base-column/@type | $base-column/@size | $base-column/@scale | $base-column/@values | $base-column/@alias"/></column>
            </xsl:when>
            <xsl:otherwise><column name="{$key-field}" type="string" size="255"/></xsl:otherwise>
          </xsl:choose>
        </xsl:if>
      </xsl:for-each>
    </xsl:for-each>
    <xsl:variable name="acts" select="$model/y:element[@name = 'actAs'] | key('file-acts', generate-id($model[not(y:element[@name = 'actAs'])][not(y:element[@name = 'inheritance'][y:element[@name = 'extends']][normalize-space(y:element[@name = 'type']) = 'simple' or normalize-space(y:element[@name = 'type']) = 'column_aggregation'])]/..))"/>
    <xsl:variable name="stamps" select="$acts/y:element[@name = 'Timestampable'] | $acts/y:sequence/y:item[normalize-space(.) = 'Timestampable']"/>
    <!-- The Timestampable of the model's definitions in other files, whose entities load as one,
         looked up by name (the key answers from the model's document) for a model that has it. -->
    <xsl:for-each select="$model[$stamps]">
      <xsl:variable name="stamps-elsewhere" select="key('models', @name)[generate-id() != generate-id(current())]
                                                    /y:element[@name = 'actAs']/y:element[@name = 'Timestampable']"/>
      <xsl:call-template name="behaviour-column">
        <xsl:with-param name="behaviour" select="$stamps"/>
        <xsl:with-param name="elsewhere" select="$stamps-elsewhere"/>
        <xsl:with-param name="option" select="'created'"/>
        <xsl:with-param name="default" select="'created_at'"/>
        <xsl:with-param name="required" select="true()"/>
        <xsl:with-param name="declared" select="$declared"/>
      </xsl:call-template>
      <xsl:call-template name="behaviour-column">
        <xsl:with-param name="behaviour" select="$stamps"/>
        <xsl:with-param name="elsewhere" select="$stamps-elsewhere"/>
        <xsl:with-param name="option" select="'updated'"/>
        <xsl:with-param name="default" select="'updated_at'"/>
        <xsl:with-param name="required" select="true()"/>
        <xsl:with-param name="declared" select="$declared"/>
      </xsl:call-template>
    </xsl:for-each>
    <xsl:if test="$acts">
      <xsl:call-template name="behaviour-column">
        <xsl:with-param name="behaviour" select="$acts/y:element[@name = 'SoftDelete'] | $acts/y:sequence/y:item[normalize-space(.) = 'SoftDelete']"/>
        <xsl:with-param name="option" select="''"/>
        <xsl:with-param name="default" select="'deleted_at'"/>
        <xsl:with-param name="required" select="false()"/>
        <xsl:with-param name="declared" select="$declared"/>
      </xsl:call-template>
      <xsl:call-template name="sluggable-column">
        <xsl:with-param name="acts" select="$acts"/>
        <xsl:with-param name="declared" select="$declared"/>
      </xsl:call-template>
      <xsl:call-template name="tree-columns">
        <xsl:with-param name="acts" select="$acts"/>
        <xsl:with-param name="declared" select="$declared"/>
      </xsl:call-template>
    </xsl:if>
  </xsl:template>

  <!-- NestedSet: the root column (rootColumnName, root_id with hasManyRoots; integer), lft and rgt
       (integer(4)) and level (integer(2)); Geographical: latitude and longitude (the options'
       `name`; double); each unless the model declares it. -->
  <xsl:template name="tree-columns">
    <xsl:param name="acts"/>
    <xsl:param name="declared"/>
    <xsl:variable name="tree" select="($acts/y:element[@name = 'NestedSet'] | $acts/y:sequence/y:item[normalize-space(.) = 'NestedSet'])[1]"/>
    <xsl:variable name="place" select="($acts/y:element[@name = 'Geographical'] | $acts/y:sequence/y:item[normalize-space(.) = 'Geographical'])[1]"/>
    <xsl:variable name="columns-tree">
      <xsl:if test="$tree">
        <xsl:variable name="many"><xsl:call-template name="is-true"><xsl:with-param name="value" select="string($tree/y:element[@name = 'hasManyRoots'])"/></xsl:call-template></xsl:variable>
        <xsl:variable name="root"><xsl:call-template name="value"><xsl:with-param name="of" select="$tree"/><xsl:with-param name="key" select="'rootColumnName'"/></xsl:call-template></xsl:variable>
        <xsl:choose>
          <xsl:when test="$root != ''"><column name="{$root}" type="integer" size="8"/></xsl:when>
          <xsl:when test="$many = 'true'"><column name="root_id" type="integer" size="8"/></xsl:when>
        </xsl:choose>
        <column name="lft" type="integer" size="4"/>
        <column name="rgt" type="integer" size="4"/>
        <column name="level" type="integer" size="2"/>
      </xsl:if>
      <xsl:if test="$place">
        <xsl:for-each select="str:tokenize('latitude longitude', ' ')">
          <xsl:variable name="given"><xsl:call-template name="value"><xsl:with-param name="of" select="$place/y:element[@name = current()]"/><xsl:with-param name="key" select="'name'"/></xsl:call-template></xsl:variable>
          <column name="{concat($given, substring(., 1, string-length(.) * ($given = '')))}" type="double"/>
        </xsl:for-each>
      </xsl:if>
    </xsl:variable>
    <xsl:for-each select="exsl:node-set($columns-tree)/column[not(@name = $declared/@name)]">
      <xsl:if test="not(preceding-sibling::column/@name = @name)"><xsl:copy-of select="."/></xsl:if>
    </xsl:for-each>
  </xsl:template>

  <!-- A behaviour's timestamp column: its name from the option's `name`, none when the option is
       `disabled` here or in another definition of the model (ELSEWHERE: that behaviour there), as
       symfony merges a plugin's model and the project's into one: the project's explicit setting
       wins over the plugins'. -->
  <xsl:template name="behaviour-column">
    <xsl:param name="behaviour"/>
    <xsl:param name="elsewhere" select="/.."/>
    <xsl:param name="option"/>
    <xsl:param name="default"/>
    <xsl:param name="required"/>
    <xsl:param name="declared"/>
    <xsl:if test="$behaviour">
      <xsl:variable name="options" select="$behaviour[1]/y:element[@name = $option] | $behaviour[1][$option = '']"/>
      <xsl:variable name="given"><xsl:call-template name="value"><xsl:with-param name="of" select="$options"/><xsl:with-param name="key" select="'name'"/></xsl:call-template></xsl:variable>
      <xsl:variable name="settings" select="$options/y:element[@name = 'disabled'] | $elsewhere/y:element[@name = $option][$option != '']/y:element[@name = 'disabled']"/>
      <!-- The settings of the files outside plugins (a file being a child of the root). -->
      <xsl:variable name="project-settings" select="$settings[not(contains($plugins, concat('|', count(ancestor::*[last() - 1]/preceding-sibling::*) + 1, '|')))]"/>
      <xsl:variable name="disabled">
        <xsl:for-each select="$project-settings | $settings[not($project-settings)]">
          <xsl:call-template name="is-true"><xsl:with-param name="value" select="string(.)"/></xsl:call-template>
        </xsl:for-each>
      </xsl:variable>
      <xsl:variable name="column">
        <xsl:choose>
          <xsl:when test="$given != ''"><xsl:value-of select="$given"/></xsl:when>
          <xsl:otherwise><xsl:value-of select="$default"/></xsl:otherwise>
        </xsl:choose>
      </xsl:variable>
      <xsl:if test="not(contains($disabled, 'true')) and not($declared[@name = $column])">
        <column name="{$column}" type="timestamp">
          <xsl:if test="$required"><xsl:attribute name="notnull">true</xsl:attribute></xsl:if>
        </column>
      </xsl:if>
    </xsl:if>
  </xsl:template>

  <!-- Sluggable: the slug column (name, default slug; type and length, default string(255)) unless
       the model declares it, and its unique index (indexName, default TABLE_sluggable) over it and
       the uniqueBy columns, unless unique or uniqueIndex is false. -->
  <xsl:template name="sluggable-options">
    <xsl:param name="acts"/>
    <xsl:variable name="behaviour" select="($acts/y:element[@name = 'Sluggable'] | $acts/y:sequence/y:item[normalize-space(.) = 'Sluggable'])[1]"/>
    <xsl:if test="$behaviour">
      <xsl:variable name="name"><xsl:call-template name="i18n-option"><xsl:with-param name="i18n" select="$behaviour"/><xsl:with-param name="key" select="'name'"/><xsl:with-param name="default" select="'slug'"/></xsl:call-template></xsl:variable>
      <xsl:variable name="type"><xsl:call-template name="i18n-option"><xsl:with-param name="i18n" select="$behaviour"/><xsl:with-param name="key" select="'type'"/><xsl:with-param name="default" select="'string'"/></xsl:call-template></xsl:variable>
      <xsl:variable name="length"><xsl:call-template name="i18n-option"><xsl:with-param name="i18n" select="$behaviour"/><xsl:with-param name="key" select="'length'"/><xsl:with-param name="default" select="'255'"/></xsl:call-template></xsl:variable>
      <xsl:variable name="unique"><xsl:call-template name="i18n-option"><xsl:with-param name="i18n" select="$behaviour"/><xsl:with-param name="key" select="'unique'"/><xsl:with-param name="default" select="'true'"/></xsl:call-template></xsl:variable>
      <xsl:variable name="unique-index"><xsl:call-template name="i18n-option"><xsl:with-param name="i18n" select="$behaviour"/><xsl:with-param name="key" select="'uniqueIndex'"/><xsl:with-param name="default" select="'true'"/></xsl:call-template></xsl:variable>
      <xsl:variable name="unique-true"><xsl:call-template name="is-true"><xsl:with-param name="value" select="$unique"/></xsl:call-template></xsl:variable>
      <xsl:variable name="unique-index-true"><xsl:call-template name="is-true"><xsl:with-param name="value" select="$unique-index"/></xsl:call-template></xsl:variable>
      <slug name="{$name}" type="{translate($type, $upper, $lower)}" size="{$length}" indexed="{$unique-true = 'true' and $unique-index-true = 'true'}">
        <xsl:attribute name="index"><xsl:call-template name="value"><xsl:with-param name="of" select="$behaviour"/><xsl:with-param name="key" select="'indexName'"/></xsl:call-template></xsl:attribute>
        <xsl:for-each select="$behaviour/y:element[@name = 'uniqueBy']/y:sequence/y:item">
          <by name="{normalize-space(.)}"/>
        </xsl:for-each>
      </slug>
    </xsl:if>
  </xsl:template>

  <xsl:template name="sluggable-column">
    <xsl:param name="acts"/>
    <xsl:param name="declared"/>
    <xsl:variable name="options-tree"><xsl:call-template name="sluggable-options"><xsl:with-param name="acts" select="$acts"/></xsl:call-template></xsl:variable>
    <xsl:for-each select="exsl:node-set($options-tree)/slug[not(@name = $declared/@name)]">
      <column name="{@name}" type="{@type}" size="{@size}"/>
    </xsl:for-each>
  </xsl:template>

  <xsl:template name="sluggable-index">
    <xsl:param name="acts"/>
    <xsl:param name="table"/>
    <xsl:variable name="options-tree"><xsl:call-template name="sluggable-options"><xsl:with-param name="acts" select="$acts"/></xsl:call-template></xsl:variable>
    <xsl:for-each select="exsl:node-set($options-tree)/slug[@indexed = 'true']">
      <index name="{concat(@index, substring(concat($table, '_sluggable'), 1, 1000 * (@index = '')))}" unique="true">
        <index-field name="{@name}"/>
        <xsl:for-each select="by"><index-field name="{@name}"/></xsl:for-each>
      </index>
    </xsl:for-each>
  </xsl:template>

  <xsl:template name="key-field">
    <xsl:param name="model" select="."/>
    <xsl:variable name="given"><xsl:call-template name="value"><xsl:with-param name="of" select="$model/y:element[@name = 'inheritance']"/><xsl:with-param name="key" select="'keyField'"/></xsl:call-template></xsl:variable>
    <xsl:choose>
      <xsl:when test="$given != ''"><xsl:value-of select="$given"/></xsl:when>
      <xsl:otherwise>type</xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The primary key columns of a model, "|a||b|": those of its base for a child. -->
  <xsl:template name="primary-names">
    <xsl:param name="model"/>
    <xsl:variable name="base-name"><xsl:call-template name="base-model-name"><xsl:with-param name="model" select="$model"/></xsl:call-template></xsl:variable>
    <xsl:variable name="columns-tree"><xsl:call-template name="model-columns"><xsl:with-param name="model" select="key('models', $base-name)[1]"/></xsl:call-template></xsl:variable>
    <xsl:for-each select="exsl:node-set($columns-tree)/column[@primary = 'true']">
      <xsl:value-of select="concat('|', @name, '|')"/>
    </xsl:for-each>
  </xsl:template>

  <xsl:template name="first-primary">
    <xsl:param name="model"/>
    <xsl:variable name="names"><xsl:call-template name="primary-names"><xsl:with-param name="model" select="$model"/></xsl:call-template></xsl:variable>
    <xsl:value-of select="substring-before(substring($names, 2), '|')"/>
  </xsl:template>

  <!-- ===================================================================================== -->

  <!-- The table of a model: its own, or its base's for a simple or column-aggregation child. -->
  <xsl:template name="model-table">
    <xsl:param name="model" select="."/>
    <xsl:variable name="own"><xsl:call-template name="has-own-table"><xsl:with-param name="model" select="$model"/></xsl:call-template></xsl:variable>
    <xsl:variable name="base-name"><xsl:call-template name="base-model-name"><xsl:with-param name="model" select="$model"/></xsl:call-template></xsl:variable>
    <xsl:variable name="table-model" select="key('models', $base-name)[$own != 'true'][1] | $model[$own = 'true']"/>
    <xsl:variable name="given"><xsl:call-template name="value"><xsl:with-param name="of" select="$table-model"/><xsl:with-param name="key" select="'tableName'"/></xsl:call-template></xsl:variable>
    <xsl:choose>
      <xsl:when test="$given != ''"><xsl:value-of select="$given"/></xsl:when>
      <xsl:otherwise><xsl:call-template name="tableize"><xsl:with-param name="text" select="string($table-model/@name)"/></xsl:call-template></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template name="fields">
    <xsl:param name="columns"/>
    <xsl:for-each select="$columns">
      <field name="{@name}" type="{@type}">
        <xsl:copy-of select="@size | @scale | @default"/>
        <xsl:if test="@values"><xsl:attribute name="enum-values"><xsl:value-of select="@values"/></xsl:attribute></xsl:if>
        <!-- Doctrine makes every primary key column not null. -->
        <xsl:if test="@notnull = 'true' or @primary = 'true'"><xsl:attribute name="required">true</xsl:attribute></xsl:if>
        <xsl:if test="@unique = 'true'"><xsl:attribute name="unique">true</xsl:attribute></xsl:if>
        <xsl:if test="@primary = 'true'"><xsl:attribute name="primary">true</xsl:attribute></xsl:if>
        <xsl:if test="@unsigned = 'true'"><xsl:attribute name="unsigned">true</xsl:attribute></xsl:if>
        <xsl:if test="@autoincrement = 'true'"><xsl:attribute name="auto-increment">true</xsl:attribute></xsl:if>
        <xsl:if test="@alias">
          <orm-attributes><attribute name="fieldName"><xsl:value-of select="@alias"/></attribute></orm-attributes>
        </xsl:if>
      </field>
    </xsl:for-each>
  </xsl:template>

  <!-- ===================================================================================== -->
  <!-- I18n: the behaviour moves the fields it names into a translation model (className, default
       "<Model>Translation"; tableName, default "<table>_translation") keyed by the model's key
       columns and the language column (i18nField, default lang, a fixed string of length 2), with
       the behaviours nested in it; the model reaches its translations as "Translation", the
       translation its model by the model's name, and deleting or renaming the model cascades. -->

  <!-- The text with each FROM replaced by TO. -->
  <xsl:template name="replace">
    <xsl:param name="text"/>
    <xsl:param name="from"/>
    <xsl:param name="to"/>
    <xsl:choose>
      <xsl:when test="contains($text, $from)">
        <xsl:value-of select="concat(substring-before($text, $from), $to)"/>
        <xsl:call-template name="replace">
          <xsl:with-param name="text" select="substring-after($text, $from)"/>
          <xsl:with-param name="from" select="$from"/>
          <xsl:with-param name="to" select="$to"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:otherwise><xsl:value-of select="$text"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The names I18n moves out of a model, "|a||b|". -->
  <xsl:template name="i18n-fields">
    <xsl:param name="model"/>
    <xsl:variable name="acts" select="$model/y:element[@name = 'actAs'] | key('file-acts', generate-id($model[not(y:element[@name = 'actAs'])][not(y:element[@name = 'inheritance'][y:element[@name = 'extends']][normalize-space(y:element[@name = 'type']) = 'simple' or normalize-space(y:element[@name = 'type']) = 'column_aggregation'])]/..))"/>
    <xsl:for-each select="$acts/y:element[@name = 'I18n'][1]/y:element[@name = 'fields']">
      <xsl:for-each select="y:sequence/y:item | self::*[not(*)]">
        <xsl:value-of select="concat('|', normalize-space(.), '|')"/>
      </xsl:for-each>
    </xsl:for-each>
  </xsl:template>

  <!-- An option of the I18n behaviour, OPTION-DEFAULT when not given. -->
  <xsl:template name="i18n-option">
    <xsl:param name="i18n"/>
    <xsl:param name="key"/>
    <xsl:param name="default"/>
    <xsl:variable name="given"><xsl:call-template name="value"><xsl:with-param name="of" select="$i18n"/><xsl:with-param name="key" select="$key"/></xsl:call-template></xsl:variable>
    <xsl:choose>
      <xsl:when test="$given != ''"><xsl:value-of select="$given"/></xsl:when>
      <xsl:otherwise><xsl:value-of select="$default"/></xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <xsl:template match="y:element" mode="translation">
    <xsl:variable name="model" select="."/>
    <xsl:variable name="acts" select="$model/y:element[@name = 'actAs'] | key('file-acts', generate-id($model[not(y:element[@name = 'actAs'])][not(y:element[@name = 'inheritance'][y:element[@name = 'extends']][normalize-space(y:element[@name = 'type']) = 'simple' or normalize-space(y:element[@name = 'type']) = 'column_aggregation'])]/..))"/>
    <xsl:variable name="i18n" select="($acts/y:element[@name = 'I18n'] | $acts/y:sequence/y:item[normalize-space(.) = 'I18n'])[1]"/>
    <xsl:variable name="class-option"><xsl:call-template name="i18n-option"><xsl:with-param name="i18n" select="$i18n"/><xsl:with-param name="key" select="'className'"/><xsl:with-param name="default" select="'%CLASS%Translation'"/></xsl:call-template></xsl:variable>
    <xsl:variable name="name">
      <xsl:call-template name="replace"><xsl:with-param name="text" select="$class-option"/><xsl:with-param name="from" select="'%CLASS%'"/><xsl:with-param name="to" select="string(@name)"/></xsl:call-template>
    </xsl:variable>
    <!-- A model of that name the schemas define is imported as they define it. -->
    <xsl:if test="$i18n and $name != '' and not(key('models', $name))">
      <xsl:variable name="model-table"><xsl:call-template name="model-table"/></xsl:variable>
      <xsl:variable name="table-option"><xsl:call-template name="i18n-option"><xsl:with-param name="i18n" select="$i18n"/><xsl:with-param name="key" select="'tableName'"/><xsl:with-param name="default" select="'%TABLE%_translation'"/></xsl:call-template></xsl:variable>
      <xsl:variable name="language"><xsl:call-template name="i18n-option"><xsl:with-param name="i18n" select="$i18n"/><xsl:with-param name="key" select="'i18nField'"/><xsl:with-param name="default" select="'lang'"/></xsl:call-template></xsl:variable>
      <xsl:variable name="language-type"><xsl:call-template name="i18n-option"><xsl:with-param name="i18n" select="$i18n"/><xsl:with-param name="key" select="'type'"/><xsl:with-param name="default" select="'string'"/></xsl:call-template></xsl:variable>
      <xsl:variable name="language-length"><xsl:call-template name="i18n-option"><xsl:with-param name="i18n" select="$i18n"/><xsl:with-param name="key" select="'length'"/><xsl:with-param name="default" select="'2'"/></xsl:call-template></xsl:variable>
      <xsl:variable name="translated"><xsl:call-template name="i18n-fields"><xsl:with-param name="model" select="$model"/></xsl:call-template></xsl:variable>
      <xsl:variable name="owner-tree"><xsl:call-template name="model-columns"/></xsl:variable>
      <xsl:variable name="declared-tree"><xsl:call-template name="declared-columns"/></xsl:variable>
      <xsl:variable name="keys" select="exsl:node-set($owner-tree)/column[@primary = 'true']"/>
      <xsl:variable name="columns-tree">
        <xsl:for-each select="$keys">
          <column primary="true"><xsl:copy-of select="@*[not(name() = 'autoincrement' or name() = 'primary' or name() = 'implicit' or name() = 'unique')]"/></column>
        </xsl:for-each>
        <xsl:copy-of select="exsl:node-set($declared-tree)/column[contains($translated, concat('|', @name, '|'))
                                                                  or (@alias and contains($translated, concat('|', @alias, '|')))]
                                                                 [not(@name = $keys/@name)]"/>
        <column name="{$language}" type="{translate($language-type, $upper, $lower)}" size="{$language-length}" primary="true"/>
        <xsl:variable name="nested" select="$i18n/y:element[@name = 'actAs']"/>
        <xsl:call-template name="behaviour-column">
          <xsl:with-param name="behaviour" select="$nested/y:element[@name = 'Timestampable'] | $nested/y:sequence/y:item[normalize-space(.) = 'Timestampable']"/>
          <xsl:with-param name="option" select="'created'"/>
          <xsl:with-param name="default" select="'created_at'"/>
          <xsl:with-param name="required" select="true()"/>
          <xsl:with-param name="declared" select="exsl:node-set($declared-tree)/column[contains($translated, concat('|', @name, '|'))]"/>
        </xsl:call-template>
        <xsl:call-template name="behaviour-column">
          <xsl:with-param name="behaviour" select="$nested/y:element[@name = 'Timestampable'] | $nested/y:sequence/y:item[normalize-space(.) = 'Timestampable']"/>
          <xsl:with-param name="option" select="'updated'"/>
          <xsl:with-param name="default" select="'updated_at'"/>
          <xsl:with-param name="required" select="true()"/>
          <xsl:with-param name="declared" select="exsl:node-set($declared-tree)/column[contains($translated, concat('|', @name, '|'))]"/>
        </xsl:call-template>
        <xsl:call-template name="behaviour-column">
          <xsl:with-param name="behaviour" select="$nested/y:element[@name = 'SoftDelete'] | $nested/y:sequence/y:item[normalize-space(.) = 'SoftDelete']"/>
          <xsl:with-param name="option" select="''"/>
          <xsl:with-param name="default" select="'deleted_at'"/>
          <xsl:with-param name="required" select="false()"/>
          <xsl:with-param name="declared" select="exsl:node-set($declared-tree)/column[contains($translated, concat('|', @name, '|'))]"/>
        </xsl:call-template>
        <xsl:call-template name="sluggable-column">
          <xsl:with-param name="acts" select="$nested"/>
          <xsl:with-param name="declared" select="exsl:node-set($declared-tree)/column[contains($translated, concat('|', @name, '|'))]"/>
        </xsl:call-template>
      </xsl:variable>
      <entity name="{$name}">
        <xsl:variable name="translation-table">
          <xsl:call-template name="replace"><xsl:with-param name="text" select="$table-option"/><xsl:with-param name="from" select="'%TABLE%'"/><xsl:with-param name="to" select="$model-table"/></xsl:call-template>
        </xsl:variable>
        <xsl:call-template name="fields"><xsl:with-param name="columns" select="exsl:node-set($columns-tree)/column"/></xsl:call-template>
        <xsl:call-template name="sluggable-index">
          <xsl:with-param name="acts" select="$i18n/y:element[@name = 'actAs']"/>
          <xsl:with-param name="table" select="$translation-table"/>
        </xsl:call-template>
        <orm-attributes>
          <attribute name="tableName">
            <xsl:value-of select="$translation-table"/>
          </attribute>
        </orm-attributes>
      </entity>
      <xsl:if test="$keys">
        <association from="{$name}" to="{@name}" owner-alias="Translation" inverse-alias="{@name}" many-owner="true" many-inverse="false" parent-required="true">
          <xsl:for-each select="$keys">
            <association-field from="{@name}" to="{@name}"/>
          </xsl:for-each>
          <orm-attributes>
            <attribute name="onDelete">CASCADE</attribute>
            <attribute name="onUpdate">CASCADE</attribute>
          </orm-attributes>
        </association>
      </xsl:if>
    </xsl:if>
  </xsl:template>

  <xsl:template match="y:element" mode="entity">
    <xsl:variable name="model" select="."/>
    <xsl:variable name="columns-tree"><xsl:call-template name="model-columns"/></xsl:variable>
    <xsl:variable name="columns" select="exsl:node-set($columns-tree)/column"/>
    <xsl:variable name="table"><xsl:call-template name="model-table"/></xsl:variable>
    <entity name="{@name}">
      <xsl:call-template name="fields"><xsl:with-param name="columns" select="$columns"/></xsl:call-template>
      <xsl:call-template name="sluggable-index">
        <xsl:with-param name="acts" select="y:element[@name = 'actAs'] | key('file-acts', generate-id(current()[not(y:element[@name = 'actAs'])][not(y:element[@name = 'inheritance'][y:element[@name = 'extends']][normalize-space(y:element[@name = 'type']) = 'simple' or normalize-space(y:element[@name = 'type']) = 'column_aggregation'])]/..))"/>
        <xsl:with-param name="table" select="$table"/>
      </xsl:call-template>
      <xsl:for-each select="y:element[@name = 'indexes']/y:element">
        <index name="{@name}">
          <xsl:if test="normalize-space(y:element[@name = 'type']) = 'unique'"><xsl:attribute name="unique">true</xsl:attribute></xsl:if>
          <xsl:for-each select="y:element[@name = 'fields']/y:sequence/y:item | y:element[@name = 'fields']/y:element">
            <index-field>
              <xsl:attribute name="name">
                <xsl:choose>
                  <xsl:when test="self::y:element"><xsl:value-of select="@name"/></xsl:when>
                  <xsl:otherwise><xsl:value-of select="normalize-space(.)"/></xsl:otherwise>
                </xsl:choose>
              </xsl:attribute>
            </index-field>
          </xsl:for-each>
        </index>
      </xsl:for-each>
      <xsl:variable name="children" select="key('extending', $model/@name)"/>
      <xsl:if test="$children">
        <xsl:variable name="type"><xsl:call-template name="inheritance-type"><xsl:with-param name="model" select="$children[1]"/></xsl:call-template></xsl:variable>
        <inheritance-parent>
          <xsl:attribute name="type">
            <xsl:choose>
              <xsl:when test="$type != ''"><xsl:value-of select="$type"/></xsl:when>
              <xsl:otherwise>concrete</xsl:otherwise>
            </xsl:choose>
          </xsl:attribute>
          <xsl:if test="$type = 'column_aggregation'">
            <!-- The key field names a column, or a field by its alias. -->
            <xsl:variable name="key-field"><xsl:call-template name="key-field"><xsl:with-param name="model" select="$children[1]"/></xsl:call-template></xsl:variable>
            <xsl:attribute name="discriminator-field">
              <xsl:value-of select="$columns[@alias = $key-field][not($columns[@name = $key-field])]/@name | $columns[@name = $key-field]/@name"/>
              <xsl:if test="not($columns[@name = $key-field or @alias = $key-field])"><xsl:value-of select="$key-field"/></xsl:if>
            </xsl:attribute>
          </xsl:if>
        </inheritance-parent>
      </xsl:if>
      <xsl:variable name="extends">
        <xsl:call-template name="value"><xsl:with-param name="of" select="y:element[@name = 'inheritance']"/><xsl:with-param name="key" select="'extends'"/></xsl:call-template>
      </xsl:variable>
      <xsl:if test="$extends != ''">
        <inheritance-child derived-from="{$extends}">
          <xsl:if test="normalize-space(y:element[@name = 'inheritance']/y:element[@name = 'type']) = 'column_aggregation'">
            <xsl:attribute name="discriminator-value">
              <xsl:variable name="given"><xsl:call-template name="value"><xsl:with-param name="of" select="y:element[@name = 'inheritance']"/><xsl:with-param name="key" select="'keyValue'"/></xsl:call-template></xsl:variable>
              <xsl:choose>
                <xsl:when test="$given != ''"><xsl:value-of select="$given"/></xsl:when>
                <xsl:otherwise><xsl:value-of select="@name"/></xsl:otherwise>
              </xsl:choose>
            </xsl:attribute>
          </xsl:if>
        </inheritance-child>
      </xsl:if>
      <orm-attributes>
        <attribute name="tableName"><xsl:value-of select="$table"/></attribute>
      </orm-attributes>
    </entity>
  </xsl:template>

  <!-- ===================================================================================== -->
  <!-- Relations: every declaration made into one record, from the model that holds the key;
       the same key declared on both ends is written once, by its first declaration. -->

  <xsl:variable name="relations-tree">
    <xsl:for-each select="$models">
      <xsl:variable name="model" select="."/>
      <xsl:for-each select="y:element[@name = 'relations']/y:element">
        <xsl:call-template name="relation-record">
          <xsl:with-param name="model" select="$model"/>
        </xsl:call-template>
      </xsl:for-each>
    </xsl:for-each>
  </xsl:variable>
  <xsl:variable name="relations" select="exsl:node-set($relations-tree)/*"/>
  <!-- The records by holder, by key (holder, target and field) and by join table. A key answers
       from the document of the context node: use these inside a for-each over $relations[1]. -->
  <xsl:key name="one-from" match="/one" use="@from"/>
  <xsl:key name="one-key" match="/one" use="concat(@from, '&#10;', @to, '&#10;', @from-field)"/>
  <xsl:key name="many-join" match="/many" use="@join"/>

  <xsl:template name="relation-record">
    <xsl:param name="model"/>
    <xsl:variable name="alias" select="normalize-space(@name)"/>
    <xsl:variable name="class-given"><xsl:call-template name="value"><xsl:with-param name="of" select="."/><xsl:with-param name="key" select="'class'"/></xsl:call-template></xsl:variable>
    <xsl:variable name="class">
      <xsl:choose>
        <xsl:when test="$class-given != ''"><xsl:value-of select="$class-given"/></xsl:when>
        <xsl:otherwise><xsl:value-of select="$alias"/></xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:variable name="ref-class"><xsl:call-template name="value"><xsl:with-param name="of" select="."/><xsl:with-param name="key" select="'refClass'"/></xsl:call-template></xsl:variable>
    <xsl:variable name="local-given"><xsl:call-template name="value"><xsl:with-param name="of" select="."/><xsl:with-param name="key" select="'local'"/></xsl:call-template></xsl:variable>
    <xsl:variable name="foreign-given"><xsl:call-template name="value"><xsl:with-param name="of" select="."/><xsl:with-param name="key" select="'foreign'"/></xsl:call-template></xsl:variable>
    <xsl:variable name="foreign-alias-given"><xsl:call-template name="value"><xsl:with-param name="of" select="."/><xsl:with-param name="key" select="'foreignAlias'"/></xsl:call-template></xsl:variable>
    <xsl:variable name="foreign-alias">
      <xsl:choose>
        <xsl:when test="$foreign-alias-given != ''"><xsl:value-of select="$foreign-alias-given"/></xsl:when>
        <xsl:otherwise><xsl:value-of select="$model/@name"/></xsl:otherwise>
      </xsl:choose>
    </xsl:variable>
    <xsl:variable name="type"><xsl:call-template name="value"><xsl:with-param name="of" select="."/><xsl:with-param name="key" select="'type'"/></xsl:call-template></xsl:variable>
    <xsl:variable name="foreign-type"><xsl:call-template name="value"><xsl:with-param name="of" select="."/><xsl:with-param name="key" select="'foreignType'"/></xsl:call-template></xsl:variable>
    <xsl:variable name="target" select="key('models', $class)[1]"/>
    <xsl:variable name="source" select="count($model/../preceding-sibling::*) + 1"/>
    <xsl:choose>
      <xsl:when test="not($target)">
        <dangling source="{$source}" model="{$model/@name}" alias="{$alias}" class="{$class}"
                  kind="{substring('many-to-many', 1, 12 * ($ref-class != ''))}{substring('association', 1, 11 * ($ref-class = ''))}"/>
      </xsl:when>
      <xsl:when test="$ref-class != '' and not(key('models', $ref-class))">
        <dangling source="{$source}" model="{$model/@name}" alias="{$alias}" class="{$ref-class}" kind="many-to-many"/>
      </xsl:when>
      <xsl:when test="$ref-class != ''">
        <xsl:variable name="local">
          <xsl:choose>
            <xsl:when test="$local-given != ''"><xsl:value-of select="$local-given"/></xsl:when>
            <xsl:otherwise><xsl:call-template name="tableize"><xsl:with-param name="text" select="string($model/@name)"/></xsl:call-template>_id</xsl:otherwise>
          </xsl:choose>
        </xsl:variable>
        <xsl:variable name="foreign">
          <xsl:choose>
            <xsl:when test="$foreign-given != ''"><xsl:value-of select="$foreign-given"/></xsl:when>
            <xsl:otherwise><xsl:call-template name="tableize"><xsl:with-param name="text" select="$class"/></xsl:call-template>_id</xsl:otherwise>
          </xsl:choose>
        </xsl:variable>
        <many join="{$ref-class}" owner="{$model/@name}" owner-from="{$local}" owner-alias="{$foreign-alias}"
              inverse="{$class}" inverse-from="{$foreign}" inverse-alias="{$alias}"
              key="{concat($ref-class, '|', $local, '|', $foreign)}" back-key="{concat($ref-class, '|', $foreign, '|', $local)}">
          <xsl:attribute name="owner-to"><xsl:call-template name="first-primary"><xsl:with-param name="model" select="$model"/></xsl:call-template></xsl:attribute>
          <xsl:attribute name="inverse-to"><xsl:call-template name="first-primary"><xsl:with-param name="model" select="$target"/></xsl:call-template></xsl:attribute>
        </many>
      </xsl:when>
      <xsl:otherwise>
        <xsl:variable name="local-name">
          <xsl:choose>
            <xsl:when test="$local-given != ''"><xsl:value-of select="$local-given"/></xsl:when>
            <xsl:otherwise><xsl:call-template name="tableize"><xsl:with-param name="text" select="$class"/></xsl:call-template>_id</xsl:otherwise>
          </xsl:choose>
        </xsl:variable>
        <xsl:variable name="local">
          <xsl:call-template name="relation-column"><xsl:with-param name="model" select="$model"/><xsl:with-param name="name" select="string($local-name)"/></xsl:call-template>
        </xsl:variable>
        <xsl:variable name="foreign">
          <xsl:choose>
            <xsl:when test="$foreign-given != ''">
              <xsl:call-template name="relation-column"><xsl:with-param name="model" select="$target"/><xsl:with-param name="name" select="$foreign-given"/></xsl:call-template>
            </xsl:when>
            <xsl:otherwise>id</xsl:otherwise>
          </xsl:choose>
        </xsl:variable>
        <xsl:variable name="target-primary"><xsl:call-template name="primary-names"><xsl:with-param name="model" select="$target"/></xsl:call-template></xsl:variable>
        <!-- The key is this model's when the relation's foreign column is the target's key. -->
        <xsl:variable name="holds" select="contains($target-primary, concat('|', $foreign, '|'))"/>
        <one source="{$source}" alias="{$alias}" declared-by="{$model/@name}">
          <xsl:attribute name="from"><xsl:value-of select="$model/@name[$holds] | $target/@name[not($holds)]"/></xsl:attribute>
          <xsl:attribute name="to"><xsl:value-of select="$target/@name[$holds] | $model/@name[not($holds)]"/></xsl:attribute>
          <xsl:attribute name="from-field"><xsl:value-of select="substring($local, 1, string-length($local) * number($holds))"/><xsl:value-of select="substring($foreign, 1, string-length($foreign) * number(not($holds)))"/></xsl:attribute>
          <xsl:attribute name="to-field"><xsl:value-of select="substring($foreign, 1, string-length($foreign) * number($holds))"/><xsl:value-of select="substring($local, 1, string-length($local) * number(not($holds)))"/></xsl:attribute>
          <xsl:choose>
            <xsl:when test="$holds">
              <xsl:attribute name="inverse-alias"><xsl:value-of select="$alias"/></xsl:attribute>
              <xsl:attribute name="owner-alias"><xsl:value-of select="$foreign-alias"/></xsl:attribute>
              <xsl:attribute name="one-to-one"><xsl:value-of select="$foreign-type = 'one'"/></xsl:attribute>
            </xsl:when>
            <xsl:otherwise>
              <xsl:attribute name="inverse-alias"><xsl:value-of select="$foreign-alias"/></xsl:attribute>
              <xsl:attribute name="owner-alias"><xsl:value-of select="$alias"/></xsl:attribute>
              <xsl:attribute name="one-to-one"><xsl:value-of select="$type != 'many'"/></xsl:attribute>
            </xsl:otherwise>
          </xsl:choose>
          <xsl:for-each select="y:element[@name = 'onDelete' or @name = 'onUpdate'][not(*)]">
            <xsl:attribute name="{@name}"><xsl:value-of select="normalize-space(.)"/></xsl:attribute>
          </xsl:for-each>
        </one>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- The relation elements whose from-entity (join entity for many-to-many) is this model. -->
  <xsl:template name="relations-of">
    <xsl:variable name="name" select="string(@name)"/>
    <xsl:variable name="model" select="."/>
    <xsl:for-each select="$relations[1]">
      <xsl:for-each select="key('one-from', $name)">
        <xsl:variable name="record" select="."/>
        <xsl:variable name="same" select="key('one-key', concat(@from, '&#10;', @to, '&#10;', @from-field))"/>
        <!-- A key of a join table that a many-to-many relation names is one of its sides. -->
        <xsl:if test="generate-id($same[1]) = generate-id()
                      and not(key('many-join', $name)[@owner-from = $record/@from-field or @inverse-from = $record/@from-field])">
          <xsl:variable name="columns-tree"><xsl:call-template name="model-columns"><xsl:with-param name="model" select="$model"/></xsl:call-template></xsl:variable>
          <xsl:variable name="column" select="exsl:node-set($columns-tree)/column[@name = $record/@from-field]"/>
          <association from="{@from}" to="{@to}">
            <!-- The holder's own declaration names the alias it reaches the relation by, the other
                 end's declaration the other alias. -->
            <xsl:attribute name="owner-alias">
              <xsl:choose>
                <xsl:when test="$same[@declared-by = $record/@to]"><xsl:value-of select="$same[@declared-by = $record/@to][1]/@owner-alias"/></xsl:when>
                <xsl:otherwise><xsl:value-of select="@owner-alias"/></xsl:otherwise>
              </xsl:choose>
            </xsl:attribute>
            <xsl:attribute name="inverse-alias">
              <xsl:choose>
                <xsl:when test="$same[@declared-by = $record/@from]"><xsl:value-of select="$same[@declared-by = $record/@from][1]/@inverse-alias"/></xsl:when>
                <xsl:otherwise><xsl:value-of select="@inverse-alias"/></xsl:otherwise>
              </xsl:choose>
            </xsl:attribute>
            <xsl:attribute name="many-owner"><xsl:value-of select="@one-to-one != 'true'"/></xsl:attribute>
            <xsl:attribute name="many-inverse">false</xsl:attribute>
            <xsl:if test="$column[@notnull = 'true' or @primary = 'true']"><xsl:attribute name="parent-required">true</xsl:attribute></xsl:if>
            <association-field from="{@from-field}" to="{@to-field}"/>
            <xsl:if test="$same/@onDelete or $same/@onUpdate">
              <orm-attributes>
                <xsl:if test="$same/@onDelete"><attribute name="onDelete"><xsl:value-of select="$same/@onDelete"/></attribute></xsl:if>
                <xsl:if test="$same/@onUpdate"><attribute name="onUpdate"><xsl:value-of select="$same/@onUpdate"/></attribute></xsl:if>
              </orm-attributes>
            </xsl:if>
          </association>
        </xsl:if>
      </xsl:for-each>
      <xsl:for-each select="key('many-join', $name)">
        <xsl:variable name="record" select="."/>
        <xsl:if test="not(preceding-sibling::many[@key = $record/@key or @key = $record/@back-key])">
          <many-to-many mn-entity="{@join}">
            <many-to-many-entity name="{@owner}" owning-side="true" alias="{@owner-alias}">
              <many-to-many-field from="{@owner-from}" to="{@owner-to}"/>
            </many-to-many-entity>
            <many-to-many-entity name="{@inverse}" owning-side="false" alias="{@inverse-alias}">
              <many-to-many-field from="{@inverse-from}" to="{@inverse-to}"/>
            </many-to-many-entity>
          </many-to-many>
        </xsl:if>
      </xsl:for-each>
    </xsl:for-each>
  </xsl:template>

  <!-- ===================================================================================== -->
  <!-- Faults: a class that an inheritance names and no schema defines ends the import; a relation
       to such a class is left out with a warning. Each names its model and the keys below it
       (`group`, `member`) that lead to its line. -->

  <xsl:template match="y:element" mode="problems">
    <xsl:variable name="model" select="."/>
    <xsl:variable name="extends">
      <xsl:call-template name="value"><xsl:with-param name="of" select="y:element[@name = 'inheritance']"/><xsl:with-param name="key" select="'extends'"/></xsl:call-template>
    </xsl:variable>
    <xsl:if test="$extends != '' and not(key('models', $extends))">
      <problem source="{count(../preceding-sibling::*) + 1}" model="{@name}" group="inheritance" member="extends"
               text="{concat('Model [', @name, '] extends class [', $extends, '], which no Doctrine schema of the project defines')}"/>
    </xsl:if>
    <xsl:if test="generate-id(.) = generate-id($models[1])">
      <xsl:for-each select="$relations[self::dangling]">
        <warning source="{@source}" kind="{@kind}" model="{@model}" group="relations" member="{@alias}"
                 text="{concat('Relation [', @alias, '] of model [', @model, '] refers to class [', @class, '], which no Doctrine schema of the project defines: it is left out')}"/>
      </xsl:for-each>
    </xsl:if>
  </xsl:template>
</xsl:stylesheet>
